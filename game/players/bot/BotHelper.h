#pragma once
// The bot's predicates: what a card of its hand belongs to, and what a card value would make
// with the hand. No state; every answer reads the groups as the last analysis left them.
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/cards/Card.h"

class BotCardGroup;

class BotHelper {
public:
    using Hand = std::vector<engine::Ref<Card>>;
    using Groups = std::vector<engine::Ref<BotCardGroup>>;
    using Pair = std::pair<CardValue, CardValue>;

    // The group a card belongs to; none for a loose card, which answers no to every group test.
    static BotCardGroup* groupOf(const Card& card);
    static bool isPartOfMeld(const Card& card);     // its group is a Run or a Set
    static bool isPartOfPureMeld(const Card& card); // its group is a Run
    static bool canMakeSequence(const Card& card);  // its group is a run or a candidate for one
    static bool canMakeSet(const Card& card);       // its group is a set or a candidate for one

    // A value against the hand and its groups.
    static bool isRequired(const CardValue& value, const Groups& groups);
    static bool hasDuplicateCards(const CardValue& value, const Hand& hand);
    static bool hasThisCards(const std::vector<CardValue>& values, const Hand& hand);
    static bool isMakingSeq(const CardValue& value, const Hand& hand);
    static std::optional<Pair> getMakingSeq(const CardValue& value, const Hand& hand);
    static bool isMakingSet(const CardValue& value, const Hand& hand);
    // Which upcard test says yes first: 1 a group lists it as missing, 2 it makes a
    // sequence, 3 it makes a set; 0 when none does.
    static int UpcardTest(const CardValue& value, const Groups& groups, const Hand& hand);

    // The first card of the hand with this value.
    static Card* find(const CardValue& value, const Hand& hand);
    // Value order: suit, then rank; cards that are gone are dropped.
    static void SortCards(Hand& list);
};
