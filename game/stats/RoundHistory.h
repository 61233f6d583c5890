#pragma once
// Every settled round, one row each, kept in the preference store's "rounds" log: what was
// declared, the counts and scores, the deal's seed (its fingerprint follows from it) and the balance after.
// Rows from the file are outside input: one that does not read as a round is logged and skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PrefsStore.h"
#include "game/Enums.h"

struct RoundRecord {
    int64_t time = 0; // engine::WallClock, seconds since 1970 (UTC)
    Enums::GameMode mode = Enums::GameMode::Classic;
    int table = 0; // tables are numbered from 1 in the order played
    int round = 0; // the round's number at its table, from 1
    bool userDeclared = false;
    // As the score board settled it: "Knock", "Gin", "BigGin", or "Undercut" for a knock
    // the other side undercut.
    std::string declaration;
    int userDeadwood = 0, botDeadwood = 0; // after the lay-offs
    int layOffCards = 0, layOffPoints = 0; // laid off by the defending side
    int userScore = 0, botScore = 0;       // of this round, bonus included
    std::string seed;                      // the deal's seed; empty when the deal kept none
    bool tableEnded = false;
    bool userWonTable = false; // only when the table ended
    int64_t balance = 0;       // the coins after the round, the table's payout included

    bool userWonRound() const { return userScore > botScore; }
    // The seed's SHA-256, all 64 hex digits, as the table committed to it; empty without a seed.
    std::string fingerprint() const;
    bool operator==(const RoundRecord&) const = default;
};

class RoundHistory {
public:
    static constexpr const char* kLog = "rounds";

    // Appended to the open batch, if any, so the row lands with the round's counters.
    static void Append(const RoundRecord& record);
    // Oldest first; the last `last` rounds when given.
    static std::vector<RoundRecord> Read(std::optional<size_t> last = std::nullopt);
    // The number of the table a round with this number belongs to: a first round opens the
    // table after the last one kept.
    static int TableFor(int round);

    static engine::PrefsStore::Row ToRow(const RoundRecord& record);
    static std::optional<RoundRecord> FromRow(const engine::PrefsStore::Row& row);
    static bool KnownDeclaration(const std::string& declaration);
};
