#pragma once
// Opens every round: a fresh shuffled deck, the boot on a table's first round, ten cards to
// each seat with a flying picture each, then the upcard.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/cards/Deck.h"

class Dealer : public engine::Behaviour {
public:
    static inline engine::Ref<Dealer> instance;
    static inline engine::Event<> OnCardDealt; // the deal is complete, upcard landed
    static inline int noOfPlayer = 2;
    static void ResetStatics(); // back to the values at launch

    Deck deck{0};
    // The round's deck in dealing order as it left the deck: the two hands one card at a time
    // from the seat after the dealer, then the upcard (what the seed's deal must give again).
    std::vector<CardValue> dealtCards;
    // The seed's fingerprint on the table, written before the first card moves.
    engine::Text* fingerprintText = nullptr;
    int deckCount = 1;
    int dealerPlyayerId = 1;
    engine::Transform* deckTransform = nullptr;
    engine::Text* cardsCounter = nullptr;
    engine::Template cardTemplate;

    void DistributeToAll();
    // The deck's top card, with the count left shown on the counter.
    CardValue dealCardValue();
    void restoreStockCards();
    engine::GameObject* createCard();
    engine::Routine dealCards();
    engine::Routine dealToWaste();
    engine::Routine showAnimation(int playerID);

protected:
    void Awake() override;
};
