#include "game/scoring/ScoreWords.h"

using State = Enums::GameState;
using rules::Side;

namespace scoring {
namespace {

// The en dash: the table's font has no minus sign, and a hyphen is too short beside digits.
const std::string kMinus = "\u2013";

std::string Name(Side side) {
    return side == Side::User ? "You" : "Opponent";
}

Side Other(Side side) {
    return side == Side::User ? Side::Bot : Side::User;
}

const char* BonusName(rules::Badge badge) {
    switch (badge) {
    case rules::Badge::BigGin:
        return "big gin";
    case rules::Badge::Gin:
        return "gin";
    case rules::Badge::Undercut:
        return "undercut";
    default:
        return "";
    }
}

// Negative counts with the same dash as the arithmetic's minus.
std::string Signed(int64_t n) {
    std::string s = Grouped(n);
    return n < 0 ? kMinus + s.substr(1) : s;
}

} // namespace

std::string Declaration(Side declarer, State declaration) {
    const std::string who = Name(declarer);
    switch (declaration) {
    case State::BigGin:
        return who + " went Big Gin!";
    case State::Gin:
        return who + " went Gin!";
    default:
        return who + " knocked";
    }
}

std::string Pending(Side declarer, State declaration) {
    // Only a knock leaves the defender cards to lay off.
    if (declaration != State::Knock) return Declaration(declarer, declaration) + " \u00b7 counting";
    return Declaration(declarer, declaration) +
           (declarer == Side::User ? " \u00b7 the opponent lays off" : " \u00b7 you lay off");
}

std::string Headline(Side declarer, State declaration, const rules::RoundScore& score) {
    std::string outcome;
    if (score.undercut)
        outcome = score.winner == Side::User ? "Undercut! You undercut the opponent"
                                             : "Undercut! Opponent undercut you";
    else
        outcome = score.winner == Side::User ? "You win the round" : "Opponent wins the round";
    return Declaration(declarer, declaration) + " \u00b7 " + outcome;
}

std::string Arithmetic(const rules::RoundScore& score, int userDeadwood, int botDeadwood) {
    auto wood = [&](Side side) { return side == Side::User ? userDeadwood : botDeadwood; };
    const Side loser = Other(score.winner);
    std::string s = Name(loser) + " " + Signed(wood(loser)) + " " + kMinus + " " + Name(score.winner) + " " +
                    Signed(wood(score.winner)) + " = " + Signed(score.base);
    if (score.bonus != 0) s += " + " + Grouped(score.bonus) + " " + BonusName(score.badge) + " bonus";
    return s;
}

std::string RoundPoints(int points) {
    return points < 0 ? Signed(points) : "+" + Grouped(points);
}

std::string TableWon(int64_t gained) {
    return "You won the table: " + (gained < 0 ? Signed(gained) : "+" + Grouped(gained));
}

std::string TableLost(int boot) {
    return "Opponent won the table: boot of " + Grouped(boot) + " lost";
}

std::string NewTable(int boot) {
    return "New Table \u00b7 Boot " + Grouped(boot);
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
