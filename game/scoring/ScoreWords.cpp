#include "game/scoring/ScoreWords.h"

#include "game/localization/LocalizationManager.h"

using State = Enums::GameState;
using rules::Side;

namespace scoring {
namespace {

// The en dash: the table's font has no minus sign, and a hyphen is too short beside digits.
const std::string kMinus = "\u2013";

std::string Name(Side side) {
    return side == Side::User ? Localize("score_you"_key) : Localize("score_opponent"_key);
}

// Between a headline's parts: the middle dot, which the Indic faces lack, is English only.
std::string separator() {
    return " " + Localize("score_separator"_key) + " ";
}

Side Other(Side side) {
    return side == Side::User ? Side::Bot : Side::User;
}

// The bonus with its points: the number's place is the language's.
std::string Bonus(rules::Badge badge, int64_t points) {
    switch (badge) {
    case rules::Badge::BigGin:
        return Localize("score_bonus_big_gin"_key, {Grouped(points)});
    case rules::Badge::Gin:
        return Localize("score_bonus_gin"_key, {Grouped(points)});
    case rules::Badge::Undercut:
        return Localize("score_bonus_undercut"_key, {Grouped(points)});
    default:
        return Grouped(points);
    }
}

// Negative counts with the same dash as the arithmetic's minus.
std::string Signed(int64_t n) {
    std::string s = Grouped(n);
    return n < 0 ? kMinus + s.substr(1) : s;
}

} // namespace

// Whole sentences per side: the languages bend the verb to who declared.
std::string Declaration(Side declarer, State declaration) {
    const bool you = declarer == Side::User;
    switch (declaration) {
    case State::BigGin:
        return you ? Localize("score_you_went_big_gin"_key) : Localize("score_opponent_went_big_gin"_key);
    case State::Gin:
        return you ? Localize("score_you_went_gin"_key) : Localize("score_opponent_went_gin"_key);
    default:
        return you ? Localize("score_you_knocked"_key) : Localize("score_opponent_knocked"_key);
    }
}

std::string Pending(Side declarer, State declaration) {
    // Only a knock leaves the defender cards to lay off.
    if (declaration != State::Knock)
        return Declaration(declarer, declaration) + separator() + Localize("score_counting"_key);
    return Declaration(declarer, declaration) + separator() +
           (declarer == Side::User ? Localize("score_opponent_lays_off"_key)
                                   : Localize("score_you_lay_off"_key));
}

std::string Headline(Side declarer, State declaration, const rules::RoundScore& score) {
    std::string outcome;
    if (score.undercut)
        outcome = score.winner == Side::User ? Localize("score_you_undercut"_key)
                                             : Localize("score_opponent_undercut"_key);
    else
        outcome = score.winner == Side::User ? Localize("score_you_win_round"_key)
                                             : Localize("score_opponent_wins_round"_key);
    return Declaration(declarer, declaration) + separator() + outcome;
}

std::string Arithmetic(const rules::RoundScore& score, int userDeadwood, int botDeadwood) {
    auto wood = [&](Side side) { return side == Side::User ? userDeadwood : botDeadwood; };
    const Side loser = Other(score.winner);
    std::string s = Name(loser) + " " + Signed(wood(loser)) + " " + kMinus + " " + Name(score.winner) + " " +
                    Signed(wood(score.winner)) + " = " + Signed(score.base);
    if (score.bonus != 0) s += " + " + Bonus(score.badge, score.bonus);
    return s;
}

std::string RoundPoints(int points) {
    return points < 0 ? Signed(points) : "+" + Grouped(points);
}

std::string TableWon(int64_t gained) {
    return Localize("score_table_won"_key, {gained < 0 ? Signed(gained) : "+" + Grouped(gained)});
}

std::string TableLost(int boot) {
    return Localize("score_table_lost"_key, {Grouped(boot)});
}

std::string NewTable(int boot) {
    return Localize("score_new_table"_key, {Grouped(boot)});
}

std::string Grouped(int64_t n) {
    // Through the unsigned magnitude, which the most negative count also has.
    uint64_t magnitude = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
    std::string digits = std::to_string(magnitude), s = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
        s += digits[i];
    }
    return s;
}

} // namespace scoring
