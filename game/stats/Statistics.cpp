/*
 * Folds the round history into totals in one pass, then copies the latest balances. Rounds and
 * tables count for both sides, gins and knocks only when the user declared.
 */
#include "game/stats/Statistics.h"

std::optional<double> Statistics::averageKnockDeadwood() const {
    if (knocks == 0) return std::nullopt;
    // 26 deadwood over 4 knocks gives 6.5; the cast avoids integer division.
    return double(knockDeadwood) / knocks;
}

Statistics Statistics::From(const std::vector<RoundRecord>& history) {
    Statistics s;
    for (const RoundRecord& r : history) {
        // Each round is added to its mode and to the total, so the two stay in step.
        for (ModeResults* m : {&s.modes[size_t(r.mode)], &s.total}) {
            m->rounds += 1;
            m->roundsWon += r.userWonRound();
            m->tables += r.tableEnded;
            m->tablesWon += r.tableEnded && r.userWonTable;
        }
        bool undercut = r.declaration == "Undercut";
        if (r.userDeclared) {
            s.gins += r.declaration == "Gin";
            s.bigGins += r.declaration == "BigGin";
            if (r.declaration == "Knock" || undercut) {
                s.knocks += 1;
                s.knockDeadwood += r.userDeadwood;
            }
            s.undercutsSuffered += undercut;
        } else {
            s.undercutsGiven += undercut;
        }
    }
    // With 130 rounds the copy starts at index 30.
    size_t from = history.size() > kBalanceRounds ? history.size() - kBalanceRounds : 0;
    for (size_t i = from; i < history.size(); ++i)
        s.balances.push_back(history[i].balance);
    return s;
}
