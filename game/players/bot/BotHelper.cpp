#include "game/players/bot/BotHelper.h"

#include <algorithm>

#include "game/players/bot/BotCardGroup.h"

using Meld = Enums::Meld;

namespace {
using Ranks = std::vector<std::pair<int, int>>;

// The rank pairs that make a sequence with rank r when the bot looks at an upcard. The Ace
// is low only, and a 2 or a 3 never looks for it.
Ranks upcardPairs(int r) {
    switch (r) {
    case 1:
        return {{2, 3}};
    case 2:
        return {{3, 4}};
    case 3:
        return {{2, 4}, {4, 5}};
    case 12:
        return {{10, 11}, {11, 13}};
    case 13:
        return {{11, 12}};
    default:
        return {{r + 1, r + 2}, {r - 1, r - 2}, {r + 1, r - 1}};
    }
}

// The rank pairs tried when a drawn card builds its own sequence; a 2 or a 3 does look for
// the Ace here.
Ranks drawnPairs(int r) {
    switch (r) {
    case 2:
        return {{1, 3}, {3, 4}};
    case 12:
        return {{13, 11}, {10, 11}};
    default:
        return {{r + 1, r + 2}, {r - 1, r - 2}, {r + 1, r - 1}};
    }
}
} // namespace

BotCardGroup* BotHelper::groupOf(const Card& card) {
    engine::GameObject* g = card.groupParent.get();
    return g ? BotCardGroup::Of(*g) : nullptr;
}

bool BotHelper::isPartOfMeld(const Card& card) {
    BotCardGroup* g = groupOf(card);
    return g && (g->meld == Meld::Run || g->meld == Meld::Set);
}

bool BotHelper::isPartOfPureMeld(const Card& card) {
    BotCardGroup* g = groupOf(card);
    return g && g->meld == Meld::Run;
}

bool BotHelper::canMakeSequence(const Card& card) {
    BotCardGroup* g = groupOf(card);
    return g && g->canBeSeq;
}

bool BotHelper::canMakeSet(const Card& card) {
    BotCardGroup* g = groupOf(card);
    return g && g->canBeSet;
}

bool BotHelper::isRequired(const CardValue& value, const Groups& groups) {
    return std::any_of(groups.begin(), groups.end(),
                       [&](const engine::Ref<BotCardGroup>& g) { return g && g->isRequired(value); });
}

Card* BotHelper::find(const CardValue& value, const Hand& hand) {
    for (auto& c : hand)
        if (Card* card = c.get(); card && card->CV.equals(value)) return card;
    return nullptr;
}

bool BotHelper::hasDuplicateCards(const CardValue& value, const Hand& hand) {
    return std::count_if(hand.begin(), hand.end(),
                         [&](const engine::Ref<Card>& c) { return c && c->CV.equals(value); }) >= 2;
}

bool BotHelper::hasThisCards(const std::vector<CardValue>& values, const Hand& hand) {
    for (auto& v : values) {
        Card* card = find(v, hand);
        if (!card || isPartOfPureMeld(*card)) return false;
    }
    return true;
}

bool BotHelper::isMakingSeq(const CardValue& value, const Hand& hand) {
    for (auto [a, b] : upcardPairs(value.Rank)) {
        if (a < 1 || a > 13 || b < 1 || b > 13) continue;
        if (hasThisCards({CardValue(value.Suit, a), CardValue(value.Suit, b)}, hand)) return true;
    }
    return false;
}

std::optional<BotHelper::Pair> BotHelper::getMakingSeq(const CardValue& value, const Hand& hand) {
    int s = value.Suit;
    // At the ends of a suit only one sequence is possible; the caller looks the cards up.
    if (value.Rank == 1) return Pair{CardValue(s, 2), CardValue(s, 3)};
    if (value.Rank == 13) return Pair{CardValue(s, 12), CardValue(s, 11)};
    for (auto [a, b] : drawnPairs(value.Rank)) {
        if (a < 1 || a > 13 || b < 1 || b > 13) continue;
        Pair p{CardValue(s, a), CardValue(s, b)};
        if (hasThisCards({p.first, p.second}, hand)) return p;
    }
    return std::nullopt;
}

bool BotHelper::isMakingSet(const CardValue& value, const Hand& hand) {
    int found = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        if (suit == value.Suit) continue;
        Card* card = find(CardValue(suit, value.Rank), hand);
        if (card && !isPartOfPureMeld(*card)) ++found;
    }
    return found >= 2;
}

int BotHelper::UpcardTest(const CardValue& value, const Groups& groups, const Hand& hand) {
    if (isRequired(value, groups)) return 1;
    if (isMakingSeq(value, hand)) return 2;
    if (isMakingSet(value, hand)) return 3;
    return 0;
}

void BotHelper::SortCards(Hand& list) {
    std::erase_if(list, [](const engine::Ref<Card>& c) { return !c; });
    // A stable insertion sort: a handful of cards, and no buffer to allocate.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && BotCardGroup::sort{}(list[j], list[j - 1]); --j)
            std::swap(list[j], list[j - 1]);
}
