#pragma once
// A group of the human's cards under a coloured stripe: kept sorted, judged run, set or
// deadwood after every change, and counted.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "game/Enums.h"
#include "game/cards/Card.h"

class CardGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<Card>> group; // sorted by suit, then rank
    engine::Image* stripe = nullptr;
    Enums::Meld meld = Enums::Meld::None;
    int points = 0; // every card's points, meld or not
    engine::GameObject* addHereButton = nullptr;

    // Moving cards in and out.
    void addCard(Card& card); // also recounts the human's hand
    void addCards(const std::vector<engine::Ref<Card>>& cards);
    void removeCard(Card& g);

    // Judging, after every change; an empty group removes itself from the hand.
    void updateGroup();
    void SortCards();
    void CheckMeld();
    void CountPoints();

    bool IsPureRun() const;
    bool IsSet() const;
    bool isMeld() const { return meld == Enums::Meld::Run || meld == Enums::Meld::Set; }
    // Whether `g` can be laid off on this group: it extends the run or completes the set.
    bool isRequired(const Card& g) const;
    bool hasDuplicateCards(const CardValue& cv) const;
    int GetCardsCount() const { return int(group.size()); }

    // Controls and events.
    void OnAddHereClick();
    void OnCardSelectFromThisGroup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void moveIn(Card& card);
    std::vector<CardValue> values() const;
    engine::Subscription selection_, addHere_;
};
