/*
 * Decides what a group of cards is, what a hand may declare and how a round is scored. The
 * declaration tests work on a HandCount prepared by the caller, and Declaration asks them from the
 * strongest down. These functions keep no state between calls.
 */
#include "game/rules/Rules.h"

#include <algorithm>

using Meld = Enums::Meld;
using State = Enums::GameState;
using Mode = Enums::GameMode;

namespace rules {

void Sort(Cards& cards) {
    std::stable_sort(cards.begin(), cards.end(),
                     [](const CardValue& a, const CardValue& b) { return a.CompareTo(b) < 0; });
}

// Sorts a copy, so the cards may come in any order and the caller's group stays as it was.
bool IsRun(CardSpan cards) {
    Cards sorted(cards.begin(), cards.end());
    Sort(sorted);
    return IsRunAsListed(sorted);
}

Meld MeldOf(CardSpan cards) {
    return IsRun(cards) ? Meld::Run : IsSet(cards) ? Meld::Set : Meld::DeadWood;
}

// The meld must already be sorted, because a run is judged by its two ends alone. For 5-6-7 of
// Hearts, the Four of Hearts fits the low end and the Eight the high end. An Ace does not follow a
// King, as its rank is 1 and not 14.
Fit LayoffFit(Meld meld, CardSpan sortedMeld, const CardValue& card) {
    if (sortedMeld.empty()) return Fit::None;
    const CardValue &first = sortedMeld.front(), &last = sortedMeld.back();
    switch (meld) {
    case Meld::Run:
        if (card.Suit != first.Suit) return Fit::None;
        if (card.Rank == first.Rank - 1) return Fit::LowEnd;
        if (card.Rank == last.Rank + 1) return Fit::HighEnd;
        return Fit::None;
    case Meld::Set:
        return card.Rank == first.Rank ? Fit::Set : Fit::None;
    default:
        return Fit::None;
    }
}

bool CanBigGin(const HandCount& hand) {
    return hand.cardsInUnmeldedGroups == 0 && hand.deadwood <= hand.knockLimit;
}

// True when one unmelded card carries all the deadwood, so throwing it leaves zero. The classic
// limit is used rather than the hand's own, so a hand whose limit is 0 can still pass.
bool CanGin(const HandCount& hand) {
    return hand.deadwood <= kClassicKnockLimit && hand.unmelded.size() == 1 &&
           hand.deadwood == hand.unmelded[0].GetPoints();
}

// Tries each unmelded card as the throw. With a limit of 10 and deadwood 17, a Nine passes (8
// left) but a Six does not (11 left). With no unmelded card the last line decides.
bool CanKnock(const HandCount& hand) {
    for (auto& c : hand.unmelded)
        if (hand.deadwood - c.GetPoints() <= hand.knockLimit) return true;
    return hand.deadwood <= hand.knockLimit;
}

// The order matters: a hand that passes CanGin leaves zero after its throw, so it would pass
// CanKnock too and be called the lesser one.
State Declaration(const HandCount& hand) {
    if (CanBigGin(hand)) return State::BigGin;
    if (CanGin(hand)) return State::Gin;
    if (CanKnock(hand)) return State::Knock;
    return State::None;
}

// A knock with no deadwood counts as Gin; other choices pass unchanged.
State Declared(State chosen, int deadwood) {
    return chosen == State::Knock && deadwood == 0 ? State::Gin : chosen;
}

// The strict comparison keeps the first of equal ranks. An empty span gives no index.
std::optional<size_t> HighestCard(CardSpan cards) {
    std::optional<size_t> best;
    for (size_t i = 0; i < cards.size(); ++i)
        if (!best || cards[i].Rank > cards[*best].Rank) best = i;
    return best;
}

RoundScore ScoreRound(Side declarer, State declaration, int userDeadwood, int botDeadwood) {
    Side defender = declarer == Side::User ? Side::Bot : Side::User;
    int declarerWood = declarer == Side::User ? userDeadwood : botDeadwood;
    int defenderWood = declarer == Side::User ? botDeadwood : userDeadwood;
    RoundScore r;
    // Only a knock can be undercut. A knock with 5 against 12 wins a base of 7 without a bonus; a
    // knock with 8 against 5 gives the defender 3 plus the undercut bonus.
    if (defenderWood > declarerWood || declaration != State::Knock) {
        r.winner = declarer;
        r.base = defenderWood - declarerWood;
        r.bonus = declaration == State::BigGin ? kBigGinBonus : declaration == State::Gin ? kGinBonus : 0;
        r.badge = declaration == State::BigGin ? Badge::BigGin
                  : declaration == State::Gin  ? Badge::Gin
                                               : Badge::None;
    } else { // a tie goes to the defender
        r.winner = defender;
        r.undercut = true;
        r.base = declarerWood - defenderWood;
        r.bonus = kUndercutBonus;
        r.badge = Badge::Undercut;
    }
    (r.winner == Side::User ? r.userScore : r.botScore) = r.base + r.bonus;
    return r;
}

const char* ModeName(Mode mode) {
    switch (mode) {
    case Mode::Straight:
        return "straight";
    case Mode::Oklahoma:
        return "oklahoma";
    default:
        return "classic";
    }
}

// Compares with ModeName's own words, so both directions agree. The match is exact, capitals
// included, and an unknown name gives none.
std::optional<Mode> ParseMode(std::string_view name) {
    for (auto mode : {Mode::Classic, Mode::Straight, Mode::Oklahoma})
        if (name == ModeName(mode)) return mode;
    return std::nullopt;
}

int KnockLimit(Mode mode) {
    return mode == Mode::Classic ? kClassicKnockLimit : 0;
}

} // namespace rules
