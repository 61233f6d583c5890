#pragma once
// Where each card of the round is at this frame: the stock, the discard pile, the two hands
// and the cards in flight between them. A card lost or doubled by a move shows up here on
// the frame it happens.
#include <string>
#include <vector>

#include "game/rules/CardValue.h"

class Card;

class CardCensus {
public:
    // Empty when the table holds each of the 52 cards once; otherwise what is wrong. A table
    // scene that is not up yet (no seats) counts as fine.
    std::string Check();

private:
    std::vector<CardValue> values_;
    std::vector<const Card*> placed_;
    std::vector<const Card*> inScene_;
};
