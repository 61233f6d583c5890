#pragma once
// The figures of the statistics panel, worked out from the round history alone: results per
// mode, the human's declarations and undercuts, and the balance over the last rounds.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/stats/RoundHistory.h"

struct ModeResults {
    int rounds = 0, roundsWon = 0;
    int tables = 0, tablesWon = 0; // tables played to their end
    bool operator==(const ModeResults&) const = default;
};

class Statistics {
public:
    static constexpr size_t kBalanceRounds = 100; // the balance chart's reach

    std::array<ModeResults, 3> modes; // by Enums::GameMode
    ModeResults total;
    // The human's declarations: a knock counts also when it was undercut.
    int gins = 0, bigGins = 0, knocks = 0;
    int undercutsSuffered = 0;     // the human knocked and was undercut
    int undercutsGiven = 0;        // the bot knocked and the human undercut it
    int64_t knockDeadwood = 0;     // summed over the human's knocks
    std::vector<int64_t> balances; // after each of the last kBalanceRounds rounds, oldest first

    const ModeResults& of(Enums::GameMode mode) const { return modes[size_t(mode)]; }
    std::optional<double> averageKnockDeadwood() const;

    static Statistics From(const std::vector<RoundRecord>& history);
};
