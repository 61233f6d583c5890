/*
 * Turns settled rounds into rows of named cells in the preference store and back again. ToRow and
 * FromRow mirror each other: Append writes through the first, while Read and TableFor take rows
 * back through the second. FromRow relies on the small readers above it, which report a missing
 * cell, a wrong type or a value out of range as failure, so a row is accepted whole or not at all.
 */
#include "game/stats/RoundHistory.h"

#include <algorithm>
#include <climits>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/rules/Rules.h"
#include "game/table/FairDeal.h"

using engine::PrefsStore;

namespace {

// The result points into `row` and lives no longer than it does. Null means that no cell has this
// name.
const PrefsStore::Cell* column(const PrefsStore::Row& row, std::string_view name) {
    auto it = std::find_if(row.begin(), row.end(), [&](const auto& c) { return c.first == name; });
    return it == row.end() ? nullptr : &it->second;
}

// `out` is written only when the cell exists and holds a string; number() does the same for
// integers.
bool text(const PrefsStore::Row& row, std::string_view name, std::string& out) {
    auto* cell = column(row, name);
    auto* s = cell ? std::get_if<std::string>(cell) : nullptr;
    if (s) out = *s;
    return s != nullptr;
}

bool number(const PrefsStore::Row& row, std::string_view name, int64_t& out) {
    auto* cell = column(row, name);
    auto* n = cell ? std::get_if<int64_t>(cell) : nullptr;
    if (n) out = *n;
    return n != nullptr;
}

// A count or a score of one round: a 32-bit int, as the game keeps them.
bool small(const PrefsStore::Row& row, std::string_view name, int& out, int64_t least = INT_MIN) {
    int64_t n;
    // The range is checked on the 64-bit value before narrowing: 4294967297 is refused here, where
    // a bare cast would turn it into 1.
    if (!number(row, name, n) || n < least || n > INT_MAX) return false;
    out = int(n);
    return true;
}

bool flag(const PrefsStore::Row& row, std::string_view name, bool& out) {
    int64_t n;
    // ToRow stores a bool as 0 or 1, so another number marks the row as unreadable.
    if (!number(row, name, n) || (n != 0 && n != 1)) return false;
    out = n == 1;
    return true;
}

} // namespace

std::string RoundRecord::fingerprint() const {
    // A seed that does not parse gives an empty fingerprint, not an error.
    auto parsed = fair_deal::ParseSeed(seed);
    return parsed ? fair_deal::Fingerprint(*parsed) : std::string();
}

// FromRow refuses rows whose declaration is not listed here, so a new kind of declaration must be
// added before rounds with it can be read back.
bool RoundHistory::KnownDeclaration(const std::string& d) {
    return d == "Knock" || d == "Gin" || d == "BigGin" || d == "Undercut";
}

// The names and cell types must match what FromRow asks for. An int stored without the int64_t
// cast, or a renamed cell, would make the row unreadable.
PrefsStore::Row RoundHistory::ToRow(const RoundRecord& r) {
    return {{"time", r.time},
            {"mode", std::string(rules::ModeName(r.mode))},
            {"table", int64_t(r.table)},
            {"round", int64_t(r.round)},
            {"declarer", std::string(r.userDeclared ? "user" : "bot")},
            {"declaration", r.declaration},
            {"userDeadwood", int64_t(r.userDeadwood)},
            {"botDeadwood", int64_t(r.botDeadwood)},
            {"layOffCards", int64_t(r.layOffCards)},
            {"layOffPoints", int64_t(r.layOffPoints)},
            {"userScore", int64_t(r.userScore)},
            {"botScore", int64_t(r.botScore)},
            {"seed", r.seed},
            {"tableEnded", int64_t(r.tableEnded)},
            {"tableWinner", std::string(!r.tableEnded    ? ""
                                        : r.userWonTable ? "user"
                                                         : "bot")},
            {"balance", r.balance}};
}

std::optional<RoundRecord> RoundHistory::FromRow(const PrefsStore::Row& row) {
    RoundRecord r;
    std::string mode, declarer, winner;
    // Tables and rounds count from 1, and counts and scores may not be negative. The balance has
    // no limit. The first failure ends the chain, and the half-filled record is dropped.
    if (!number(row, "time", r.time) || !text(row, "mode", mode) || !small(row, "table", r.table, 1) ||
        !small(row, "round", r.round, 1) || !text(row, "declarer", declarer) ||
        !text(row, "declaration", r.declaration) || !small(row, "userDeadwood", r.userDeadwood, 0) ||
        !small(row, "botDeadwood", r.botDeadwood, 0) || !small(row, "layOffCards", r.layOffCards, 0) ||
        !small(row, "layOffPoints", r.layOffPoints, 0) || !small(row, "userScore", r.userScore, 0) ||
        !small(row, "botScore", r.botScore, 0) || !text(row, "seed", r.seed) ||
        !flag(row, "tableEnded", r.tableEnded) || !text(row, "tableWinner", winner) ||
        !number(row, "balance", r.balance))
        return std::nullopt;
    auto parsed = rules::ParseMode(mode);
    if (!parsed || (declarer != "user" && declarer != "bot") || !KnownDeclaration(r.declaration))
        return std::nullopt;
    // The winner must agree with the flag: an ended table names "user" or "bot", and a row that
    // names a winner for a table still open is refused.
    if (r.tableEnded ? winner != "user" && winner != "bot" : !winner.empty()) return std::nullopt;
    r.mode = *parsed;
    r.userDeclared = declarer == "user";
    r.userWonTable = winner == "user";
    return r;
}

void RoundHistory::Append(const RoundRecord& record) {
    engine::PlayerPrefs::AppendRow(kLog, ToRow(record));
}

std::vector<RoundRecord> RoundHistory::Read(std::optional<size_t> last) {
    std::vector<RoundRecord> out;
    // `last` limits the stored rows, before unreadable ones are dropped, so fewer records than
    // asked for may come back.
    auto rows = engine::PlayerPrefs::Rows(kLog, last);
    out.reserve(rows.size());
    int skipped = 0;
    for (const auto& row : rows) {
        if (auto r = FromRow(row))
            out.push_back(std::move(*r));
        else
            ++skipped;
    }
    // One warning carries the count for the whole read, instead of one for each bad row.
    if (skipped > 0)
        engine::Report::Warning(std::to_string(skipped) +
                                " stored round(s) of the history hold values that " +
                                "are no round; they are skipped");
    return out;
}

int RoundHistory::TableFor(int round) {
    auto rows = engine::PlayerPrefs::Rows(kLog, 1);
    std::optional<RoundRecord> last = rows.empty() ? std::nullopt : FromRow(rows.back());
    int lastTable = last ? last->table : 0;
    // With table 4 last in the log and not ended, round 3 stays at table 4, while round 1 opens
    // table 5 even though 4 never finished. An empty log gives table 1.
    return round <= 1 || !last || last->tableEnded ? lastTable + 1 : lastTable;
}
