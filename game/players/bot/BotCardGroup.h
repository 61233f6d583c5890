#pragma once
// One group of the bot's hand: its cards, whether they meld, which values it would like to
// receive, whether it can become a run or a set, and which of its cards it would throw.
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "game/Enums.h"
#include "game/cards/Card.h"

class Bot;

class BotCardGroup final : public engine::Behaviour {
public:
    // Orders two cards by value: suit, then rank.
    struct sort {
        bool operator()(const engine::Ref<Card>& a, const engine::Ref<Card>& b) const;
    };

    // The group on a group object, none on any other; asked very often.
    static BotCardGroup* Of(const engine::GameObject& go);

    std::vector<engine::Ref<Card>> group;         // sorted by value after every change
    std::vector<engine::Ref<Card>> reqCardInHand; // cards of other groups claimed in a claim pass
    engine::Image* stripe = nullptr;
    engine::Ref<Bot> bot;
    int points = 0; // every card's points, meld or not
    Enums::Meld meld = Enums::Meld::None;
    std::vector<CardValue> missingCards; // never holds a value twice
    std::vector<engine::Ref<Card>> discardCard;
    bool canBeSeq = false, canBeSet = false;
    int made = 0; // the bot's count of groups made when this one was made or remade

    // Cards in and out; a card leaves its old group first.
    void addCards(const std::vector<engine::Ref<Card>>& cards);
    void addCard(Card& card);
    void removeCard(Card& card);

    // Wanted values and discard candidates.
    void addMissingCard(const CardValue& value);
    void removeMissingCard(const CardValue& value);
    void clearMissingCards() {
        missingCards.clear();
        lookedIn_ = 0;
    }
    void addDiscardard(Card& card);
    void removeDiscardCard(Card& card);
    void clearDiscardCards() {
        discardCard.clear();
        lookedIn_ = 0;
    }

    // Questions.
    bool isRequired(const CardValue& value) const;
    bool isRequired(const Card& card) const { return isRequired(card.CV); }
    bool isMeld() const { return meld == Enums::Meld::Run || meld == Enums::Meld::Set; }
    int GetCardsCount() const { return int(group.size()); }
    // Whether the group stays a run or a set without `card`; leaves `card` last in the list
    // until the next UpdateGroup.
    bool canSplit(Card& card);

    // Re-examining after a change; an empty group leaves the hand and is discarded.
    void UpdateGroup();
    void CheckMeld();
    bool IsPureRun() const; // on the list as it stands, sorted or not
    bool IsSet() const;

    // The analysis steps the bot's group passes run.
    void addCardWithIn(Card& card) { reqCardInHand.emplace_back(card); }
    void AddCardsInGroup();
    void CreateSequences();
    void CreatePureSequence();
    void FindMissingCards();

    // Debug dump of the cards.
    void LogCards() const;

private:
    friend class Bot; // the analysis makes groups of plain card lists and lays them out at its end
    struct Stretches;
    static constexpr float kCardStep = 0.42f; // of a card's width: the cards of a group overlap
    void take(std::span<Card* const> cards);
    void splitOff(Stretches& stretches, const char* logged);
    void arrange();
    int analysisNow() const; // the bot's analysis running now, 0 outside one
    void changed() { examinedIn_ = lookedIn_ = 0; }
    void layOutHeldBack();
    void renew();  // the wants and candidates of a group just made
    void afresh(); // and the rest of what an empty group just made starts with
    void lookForWants();
    // The analysis that examined the group, and the one that looked for its wants and
    // candidates, when nothing they read has changed since; 0 otherwise.
    int examinedIn_ = 0, lookedIn_ = 0;
    bool laidOut_ = true; // false while an analysis holds the layout back
    bool holds(const Card& card) const;
    void attach(Card& card);
    void release(Card& card); // out of the list, not yet re-examined
    bool isThisSet();
    bool CanBeSet();
    const Card* GetMinCard() const;
    const Card* GetMaxCard() const;
    void ChoosDiscardCard();
};
