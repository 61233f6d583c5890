/*
 * Builds the whole table as one string and hands it to the file system in a single write. Table
 * puts out a header, then the rounds in the order of the history, then the figures that Statistics
 * works out from that same history. Every line passes through one helper, which pads it to the
 * full column count and quotes its fields, so the callers hand over plain text. Save reads the
 * stored history itself and needs nothing prepared beforehand.
 */
#include "game/stats/StatsCsv.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/rules/Rules.h"

namespace {

// The order here is the layout of the file: the header is this array, and the round lines in Table
// fill it by position. A new column needs its value at the same place in that list, and the figure
// lines count on "kind" at 0, "mode" at 2 and the last two columns.
constexpr std::array kColumns = {"kind",         "time",         "mode",          "table",
                                 "round",        "declarer",     "declaration",   "user_deadwood",
                                 "bot_deadwood", "layoff_cards", "layoff_points", "user_score",
                                 "bot_score",    "seed",         "fingerprint",   "table_ended",
                                 "table_winner", "balance",      "statistic",     "value"};
// A figure's line fills the last two columns.
constexpr size_t kStatistic = kColumns.size() - 2, kValue = kColumns.size() - 1;

// Missing fields at the end become empty cells. A round passes 18 fields for 20 columns, so its
// line ends in two commas; fields beyond the last column would be dropped.
void line(std::string& out, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < kColumns.size(); ++i) {
        if (i > 0) out += ',';
        if (i < fields.size()) out += StatsCsv::Field(fields[i]);
    }
    out += "\r\n";
}

std::string n(int64_t v) {
    return std::to_string(v);
}

// The vector starts as 20 empty strings, so the cells a figure does not use still get their commas
// and its value stays in the last column.
void figures(std::string& out, const std::string& mode, const ModeResults& m) {
    const std::pair<const char*, int> rows[] = {{"rounds_played", m.rounds},
                                                {"rounds_won", m.roundsWon},
                                                {"tables_played", m.tables},
                                                {"tables_won", m.tablesWon}};
    for (auto& [name, value] : rows) {
        std::vector<std::string> f(kColumns.size());
        f[0] = "statistic";
        f[2] = mode;
        f[kStatistic] = name;
        f[kValue] = n(value);
        line(out, f);
    }
}

} // namespace

std::string StatsCsv::Field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote inside the text is written twice: a"b comes out as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string StatsCsv::Time(int64_t seconds) {
    std::time_t t = std::time_t(seconds);
    std::tm tm{};
    // A time whose year does not fit the calendar structure gives null; the plain number of
    // seconds is written then.
    if (!gmtime_r(&t, &tm)) return n(seconds);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::string StatsCsv::Table(const std::vector<RoundRecord>& history) {
    std::string out;
    line(out, std::vector<std::string>(kColumns.begin(), kColumns.end()));
    for (const RoundRecord& r : history)
        line(out, {"round", Time(r.time), rules::ModeName(r.mode), n(r.table), n(r.round),
                   r.userDeclared ? "user" : "bot", r.declaration, n(r.userDeadwood), n(r.botDeadwood),
                   n(r.layOffCards), n(r.layOffPoints), n(r.userScore), n(r.botScore), r.seed,
                   r.fingerprint(), r.tableEnded ? "1" : "0",
                   !r.tableEnded    ? ""
                   : r.userWonTable ? "user"
                                    : "bot",
                   n(r.balance)});
    Statistics s = Statistics::From(history);
    for (auto mode : {Enums::GameMode::Classic, Enums::GameMode::Straight, Enums::GameMode::Oklahoma})
        figures(out, rules::ModeName(mode), s.of(mode));
    figures(out, "all", s.total);
    auto average = s.averageKnockDeadwood();
    char avg[32] = "";
    // With no average to show the text stays empty, which keeps "no knocks to average" apart from
    // a real 0.00.
    if (average) std::snprintf(avg, sizeof avg, "%.2f", *average);
    const std::pair<const char*, std::string> rest[] = {{"gins", n(s.gins)},
                                                        {"big_gins", n(s.bigGins)},
                                                        {"knocks", n(s.knocks)},
                                                        {"undercuts_suffered", n(s.undercutsSuffered)},
                                                        {"undercuts_given", n(s.undercutsGiven)},
                                                        {"average_knock_deadwood", avg}};
    for (auto& [name, value] : rest) {
        std::vector<std::string> f(kColumns.size());
        f[0] = "statistic";
        f[2] = "all";
        f[kStatistic] = name;
        f[kValue] = value;
        line(out, f);
    }
    return out;
}

bool StatsCsv::Save(const std::filesystem::path& file) {
    if (engine::FileSystem::WriteFileAtomic(file, Table(RoundHistory::Read()))) return true;
    engine::Report::Warning("cannot write the statistics to " + file.string());
    return false;
}

std::filesystem::path StatsCsv::ExportPath() {
    // The name changes only with the day, so a second export on the same day goes to the same
    // path.
    return engine::Application::dataPath() /
           ("statistics-" + std::to_string(engine::WallClock::Today()) + ".csv");
}
