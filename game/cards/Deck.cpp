/*
 * Fills the list pack by pack in suit and rank order, shuffles it at once, and then deals from its
 * front.
 */
#include "game/cards/Deck.h"

#include <utility>

#include "engine/core/Random.h"

Deck::Deck(int deckCount, const Draw& draw) {
    createDeck(deckCount, draw);
}

void Deck::createDeck(int deckCount, const Draw& draw) {
    cardValuesList.clear();
    for (int pack = 0; pack < deckCount; ++pack)
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                cardValuesList.emplace_back(suit, rank);
    shuffleDeck(draw);
}

void Deck::shuffleDeck(const Draw& draw) {
    for (int i = int(cardValuesList.size()) - 1; i >= 1; --i) {
        // The draw must stay below i: with three cards, i = 2 picks from 0 and 1, then i = 1 can
        // only pick 0.
        int j = draw ? draw(i) : engine::Random::Range(0, i); // never i itself
        std::swap(cardValuesList[size_t(i)], cardValuesList[size_t(j)]);
    }
}

CardValue Deck::dealCardValue() {
    CardValue top = cardValuesList.front();
    cardValuesList.erase(cardValuesList.begin());
    return top;
}
