#pragma once
// The cards of one round not yet dealt; index 0 is the top. After the deal it is the stock.
#include <functional>
#include <vector>

#include "game/rules/CardValue.h"

class Deck {
public:
    // A draw of j uniformly in [0, n): the dealer's come from the round's seed (FairDeal.h).
    using Draw = std::function<int(int n)>;

    std::vector<CardValue> cardValuesList;

    // Without a draw the shuffle takes the engine's generator.
    explicit Deck(int deckCount, const Draw& draw = {});
    // A fresh ordered deck of `deckCount` packs, shuffled once.
    void createDeck(int deckCount, const Draw& draw = {});
    // One pass of Sattolo's shuffle: a uniform cyclic permutation, so no card keeps its place.
    void shuffleDeck(const Draw& draw = {});
    bool hasCardValues() const { return !cardValuesList.empty(); }
    // Takes the top card; the deck must not be empty.
    CardValue dealCardValue();
};
