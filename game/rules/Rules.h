#pragma once
// The rules of the table as plain card arithmetic: no scene, no statics. The components ask
// here and keep only the state of their own objects.
//
// Unusual rules of this table, kept on purpose:
// - A tie after a knock goes to the defender, as an undercut.
// - Big gin asks only that no group is unmelded: cards outside every group may stay loose as
//   long as their points are within the knock limit (the bot leaves cards loose this way).
// - In Oklahoma the knock limit is the upcard's points; in Straight it is 0 (gin only).
// - A group is a meld only as a whole: a run inside a larger group counts nothing.
// - The human's groups are judged after sorting; the bot's group analysis judges a run as its
//   list stands, since it tries cards at the end of a group to see whether the rest melds.
// - Knocking with no deadwood is gin.
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/Enums.h"
#include "game/rules/CardValue.h"

namespace rules {

using Cards = std::vector<CardValue>;
using CardSpan = std::span<const CardValue>;

inline constexpr int kHandSize = 10;
inline constexpr int kClassicKnockLimit = 10;
inline constexpr int kGinBonus = 25;
inline constexpr int kBigGinBonus = 50;
inline constexpr int kUndercutBonus = 25;
inline constexpr float kSelectedCardRaise = 40; // canvas units a chosen card rises in the hand

// Order and points.
void Sort(Cards& cards); // by suit, then rank; stable
// The tests that read a list as it stands take any list, with `value` giving each element's
// card value, so the bot's groups are read in place.
template <class List, class Value = std::identity>
int Points(const List& cards, Value value = {});

// Melds.
// Three or more, one suit, ranks rising by one in list order.
template <class List, class Value = std::identity>
bool IsRunAsListed(const List& cards, Value value = {});
bool IsRun(CardSpan cards); // a run after sorting
// Three or more of one rank, no card twice.
template <class List, class Value = std::identity>
bool IsSet(const List& cards, Value value = {});
Enums::Meld MeldOf(CardSpan cards); // Run, Set or DeadWood, the run judged after sorting
template <class List, class Value = std::identity>
Enums::Meld MeldOfAsListed(const List& cards, Value value = {});

// Where a card fits a meld laid on the table: the run's ends, or the set's rank.
enum class Fit { None, LowEnd, HighEnd, Set };
Fit LayoffFit(Enums::Meld meld, CardSpan sortedMeld, const CardValue& card);

// The declarations, tested in the order big gin, gin, knock.
struct HandCount {
    int deadwood = 0;
    Cards unmelded;                // in hand order
    int cardsInUnmeldedGroups = 0; // loose cards outside every group are not counted here
    int knockLimit = kClassicKnockLimit;
};
bool CanBigGin(const HandCount& hand);
bool CanGin(const HandCount& hand);
bool CanKnock(const HandCount& hand); // after throwing one unmelded card, or as it stands
// The first declaration the hand allows; None when it allows none.
Enums::GameState Declaration(const HandCount& hand);
// What a declaration counts as once made: a knock with no deadwood is gin.
Enums::GameState Declared(Enums::GameState chosen, int deadwood);
// The card a declarer throws: the highest rank, the first of equal ranks.
std::optional<size_t> HighestCard(CardSpan cards);

// A declared round's outcome, its bonus applied once.
enum class Side { User, Bot };
enum class Badge { None = -1, BigGin = 0, Gin = 1, Undercut = 2 };
struct RoundScore {
    Side winner = Side::User;
    bool undercut = false;
    int base = 0;  // the winner's score before the bonus
    int bonus = 0; // gin, big gin or undercut
    Badge badge = Badge::None;
    int userScore = 0, botScore = 0; // with the bonus
    int scoreOf(Side side) const { return side == Side::User ? userScore : botScore; }
};
RoundScore ScoreRound(Side declarer, Enums::GameState declaration, int userDeadwood, int botDeadwood);

// Modes by name, as the command line and reports write them.
const char* ModeName(Enums::GameMode mode); // "classic", "straight", "oklahoma"
std::optional<Enums::GameMode> ParseMode(std::string_view name);
// The knock limit a mode starts a round with; Oklahoma sets it from the upcard.
int KnockLimit(Enums::GameMode mode);

template <class List, class Value>
int Points(const List& cards, Value value) {
    int sum = 0;
    for (auto& c : cards)
        sum += std::invoke(value, c).GetPoints();
    return sum;
}

template <class List, class Value>
bool IsRunAsListed(const List& cards, Value value) {
    if (cards.size() < 3) return false;
    for (size_t i = 1; i < cards.size(); ++i) {
        const CardValue &a = std::invoke(value, cards[i - 1]), &b = std::invoke(value, cards[i]);
        if (b.Suit != a.Suit || b.Rank != a.Rank + 1) return false;
    }
    return true;
}

template <class List, class Value>
bool IsSet(const List& cards, Value value) {
    if (cards.size() < 3) return false;
    const CardValue& first = std::invoke(value, cards[0]);
    for (size_t i = 0; i < cards.size(); ++i) {
        const CardValue& c = std::invoke(value, cards[i]);
        if (c.Rank != first.Rank) return false;
        for (size_t j = 0; j < i; ++j)
            if (std::invoke(value, cards[j]).equals(c)) return false;
    }
    return true;
}

template <class List, class Value>
Enums::Meld MeldOfAsListed(const List& cards, Value value) {
    return IsRunAsListed(cards, value) ? Enums::Meld::Run
           : IsSet(cards, value)       ? Enums::Meld::Set
                                       : Enums::Meld::DeadWood;
}

} // namespace rules
