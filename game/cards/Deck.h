#pragma once
// The cards of one round not yet dealt; index 0 is the top. After the deal it is the stock.
#include <vector>

#include "game/rules/CardValue.h"

class Deck {
public:
    std::vector<CardValue> cardValuesList;

    explicit Deck(int deckCount);
    // A fresh ordered deck of `deckCount` packs, shuffled once.
    void createDeck(int deckCount);
    // One pass of Sattolo's shuffle: a uniform cyclic permutation, so no card keeps its place.
    void shuffleDeck();
    bool hasCardValues() const { return !cardValuesList.empty(); }
    // Takes the top card; the deck must not be empty.
    CardValue dealCardValue();
};
