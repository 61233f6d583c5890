// The round history as rows of the store, the figures worked out from it, and its CSV.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/PlayerPrefs.h"
#include "game/stats/RoundHistory.h"
#include "game/stats/Statistics.h"
#include "game/stats/StatsCsv.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::PrefsStore;
using Mode = Enums::GameMode;

// Each test in this suite gets its own instance of the game fixture, and those that read the
// history count rows from the first one, so they need a store with no rounds in it when they
// start.
class RoundHistoryTest : public testing_support::GameTest {};

// Gives a round that is valid in every column, so a test changes just the fields it is about. The
// table is left going on: a test that ends it sets tableEnded and userWonTable itself. The
// deadwood, lay-off and balance values are fixed and do not follow from the scores passed in.
RoundRecord record(Mode mode, bool userDeclared, std::string declaration, int userScore, int botScore) {
    RoundRecord r;
    r.time = 1798142400; // 2026-12-24 20:00:00 UTC
    r.mode = mode;
    r.table = 1;
    r.round = 1;
    r.userDeclared = userDeclared;
    r.declaration = std::move(declaration);
    r.userDeadwood = 4;
    r.botDeadwood = 19;
    r.layOffCards = 2;
    r.layOffPoints = 9;
    r.userScore = userScore;
    r.botScore = botScore;
    r.seed = "00112233445566778899aabbccddeeff";
    r.balance = 9000;
    return r;
}

// Replaces the value of a named column and leaves its place in the row alone. A name that the row
// does not have changes nothing and gives no error, so a misspelt column in a case would leave the
// row valid.
void setCell(PrefsStore::Row& row, const std::string& name, PrefsStore::Cell value) {
    for (auto& [n, v] : row)
        if (n == name) v = std::move(value);
}

} // namespace

TEST_F(RoundHistoryTest, ARoundComesBackAsItWasAppended) {
    RoundRecord won = record(Mode::Oklahoma, true, "Gin", 44, 0);
    won.tableEnded = true;
    won.userWonTable = true;
    won.table = 3;
    won.round = 2;
    RoundRecord lost = record(Mode::Straight, false, "Undercut", 0, 25);
    // A round may have no seed, and the empty text has to come back as empty text.
    lost.seed = "";
    RoundHistory::Append(won);
    RoundHistory::Append(lost);
    // The store is closed between writing and reading, so the rows have to come back from what was
    // stored and not from an open handle.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(RoundHistory::Read(), (std::vector<RoundRecord>{won, lost}));
    // With a count, Read gives the latest rounds: of the two appended, 1 leaves the lost one.
    EXPECT_EQ(RoundHistory::Read(1), std::vector<RoundRecord>{lost});
}

// A row from the file is taken only when every column reads as a round would have it.
TEST_F(RoundHistoryTest, RowsThatAreNoRoundAreRefused) {
    // The unspoilt row has to be accepted first. If it were refused, every refusal below would
    // pass without showing anything about the spoilt column.
    const PrefsStore::Row good = RoundHistory::ToRow(record(Mode::Classic, true, "Knock", 15, 0));
    ASSERT_TRUE(RoundHistory::FromRow(good));
    struct Case {
        const char* what;
        std::function<void(PrefsStore::Row&)> spoil;
    };
    // Most cases spoil one column by name. The first and last cut a column off an end, which
    // relies on ToRow putting the time first and the balance last. The round of 1 << 40 has 32
    // zero bits at its low end, so it tests the range of the stored 64-bit value before any
    // narrowing, and "knock" shows that the case of the letters counts.
    const Case cases[] = {
        {"no time", [](auto& r) { r.erase(r.begin()); }},
        {"a mode of text unknown", [](auto& r) { setCell(r, "mode", std::string("blitz")); }},
        {"a mode as a number", [](auto& r) { setCell(r, "mode", int64_t(0)); }},
        {"table 0", [](auto& r) { setCell(r, "table", int64_t(0)); }},
        {"round 0", [](auto& r) { setCell(r, "round", int64_t(0)); }},
        {"a round past 32 bits", [](auto& r) { setCell(r, "round", int64_t(1) << 40); }},
        {"a declarer nobody is", [](auto& r) { setCell(r, "declarer", std::string("dealer")); }},
        {"an unknown declaration", [](auto& r) { setCell(r, "declaration", std::string("knock")); }},
        {"negative deadwood", [](auto& r) { setCell(r, "userDeadwood", int64_t(-1)); }},
        {"a score as text", [](auto& r) { setCell(r, "userScore", std::string("15")); }},
        {"table ended 2", [](auto& r) { setCell(r, "tableEnded", int64_t(2)); }},
        {"a winner while the table goes on", [](auto& r) { setCell(r, "tableWinner", std::string("user")); }},
        {"an ended table without its winner",
         [](auto& r) {
             // The two columns are checked together: an ended table must name its winner, and a
             // table going on must name none. Here the end is set and the winner left blank.
             setCell(r, "tableEnded", int64_t(1));
             setCell(r, "tableWinner", std::string(""));
         }},
        {"no balance", [](auto& r) { r.pop_back(); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one spoilt column from hiding the next.
        PrefsStore::Row row = good;
        c.spoil(row);
        EXPECT_FALSE(RoundHistory::FromRow(row)) << c.what;
    }
    // Columns may be added but not missing: the same row with one more at its end still reads as a
    // round, while the case without a balance was refused.
    PrefsStore::Row newer = good;
    newer.emplace_back("comment", std::string("a column of a later build"));
    EXPECT_TRUE(RoundHistory::FromRow(newer)) << "a column more is no harm";
}

TEST_F(RoundHistoryTest, BrokenStoredRoundsAreSkippedWithALogLine) {
    RoundHistory::Append(record(Mode::Classic, true, "Knock", 15, 0));
    // Built by ToRow and then spoilt in one cell, this row goes in through PlayerPrefs, past
    // RoundHistory::Append. The next one has a single column, and that of the wrong type.
    PrefsStore::Row broken = RoundHistory::ToRow(record(Mode::Classic, true, "Knock", 15, 0));
    setCell(broken, "declaration", std::string("Surrender"));
    engine::PlayerPrefs::AppendRow(RoundHistory::kLog, broken);
    engine::PlayerPrefs::AppendRow(RoundHistory::kLog, {{"time", std::string("yesterday")}});
    RoundHistory::Append(record(Mode::Straight, false, "Gin", 0, 40));
    // Read drops the two bad rows, keeps the good ones on either side in their order, and logs one
    // line with the count of what it dropped.
    auto rounds = RoundHistory::Read();
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[1].mode, Mode::Straight);
    EXPECT_TRUE(Logged("2 stored round(s) of the history hold values that are no round"));
}

TEST_F(RoundHistoryTest, AFirstRoundOpensTheNextTable) {
    // The argument is the number of the round about to be recorded. Round 1 takes the table after
    // the last row's, a later round takes the last row's own, and with no rows the first table is
    // 1.
    EXPECT_EQ(RoundHistory::TableFor(1), 1) << "an empty history";
    RoundRecord r = record(Mode::Classic, true, "Knock", 15, 0);
    r.table = 4;
    r.round = 1;
    RoundHistory::Append(r);
    EXPECT_EQ(RoundHistory::TableFor(2), 4) << "the table goes on";
    // The last row is round 1 of table 4, not ended. A new first round still moves on to 5, so an
    // abandoned table never gets rounds of another game.
    EXPECT_EQ(RoundHistory::TableFor(1), 5) << "a table left half played";
    r.round = 2;
    r.tableEnded = true;
    RoundHistory::Append(r);
    // Ending table 4 properly gives the same 5: the number comes from the last row's table, not
    // from how many rows or ended tables there are.
    EXPECT_EQ(RoundHistory::TableFor(1), 5);
}

TEST(Statistics, FiguresCountTheHumansSideOfEveryRound) {
    // Takes the record by value and returns the changed copy, so it can wrap a record inside the
    // list below.
    auto ended = [](RoundRecord r, bool userWon) {
        r.tableEnded = true;
        r.userWonTable = userWon;
        return r;
    };
    std::vector<RoundRecord> history = {
        record(Mode::Classic, true, "Knock", 15, 0),    // won, a knock with 4
        record(Mode::Classic, true, "Undercut", 0, 25), // lost, a knock undercut
        ended(record(Mode::Classic, false, "Gin", 0, 50), false),
        record(Mode::Straight, false, "Undercut", 25, 0), // the human undercut the bot
        ended(record(Mode::Straight, true, "BigGin", 69, 0), true),
        record(Mode::Oklahoma, false, "Knock", 0, 12),
    };
    // The undercut knock gets a deadwood of its own. With 4 in both knocks the average would be 4
    // whether or not the undercut one was counted.
    history[1].userDeadwood = 9;
    Statistics s = Statistics::From(history);
    // The four figures are rounds played, rounds won, tables ended and tables won. Classic has
    // three rounds, one with points for the human, and one ended table that the bot won.
    EXPECT_EQ(s.of(Mode::Classic), (ModeResults{3, 1, 1, 0}));
    EXPECT_EQ(s.of(Mode::Straight), (ModeResults{2, 2, 1, 1}));
    EXPECT_EQ(s.of(Mode::Oklahoma), (ModeResults{1, 0, 0, 0}));
    EXPECT_EQ(s.total, (ModeResults{6, 3, 2, 1}));
    // The one gin in the list is the bot's, so it does not count here.
    EXPECT_EQ(s.gins, 0);
    EXPECT_EQ(s.bigGins, 1);
    // A knock that was undercut is still the human's knock: the first two rounds count, the bot's
    // knock in Oklahoma does not. Their average is (4 + 9) / 2 = 6.5.
    EXPECT_EQ(s.knocks, 2);
    EXPECT_EQ(s.undercutsSuffered, 1);
    EXPECT_EQ(s.undercutsGiven, 1);
    EXPECT_EQ(s.averageKnockDeadwood(), 6.5);
    // Without a knock there is nothing to divide by, so the average is absent and not 0, which
    // would read as a perfect knock.
    EXPECT_EQ(Statistics::From({}).averageKnockDeadwood(), std::nullopt);
}

TEST(Statistics, TheBalanceLineReachesBackAHundredRounds) {
    // The lengths sit on both sides of the limit of 100, with the empty history and a much longer
    // one.
    for (size_t rounds : {0, 1, 99, 100, 101, 250}) {
        std::vector<RoundRecord> history;
        for (size_t i = 0; i < rounds; ++i) {
            history.push_back(record(Mode::Classic, true, "Knock", 15, 0));
            history.back().balance = int64_t(1000 + i);
        }
        auto balances = Statistics::From(history).balances;
        size_t shown = std::min<size_t>(rounds, 100);
        ASSERT_EQ(balances.size(), shown) << rounds;
        // Calling front or back on an empty vector is undefined, so no rounds means only the size
        // is checked. For 250 rounds the balances run from 1000 to 1249 and the line keeps 1150 to
        // 1249, oldest first.
        if (shown) {
            EXPECT_EQ(balances.front(), int64_t(1000 + rounds - shown)) << rounds;
            EXPECT_EQ(balances.back(), int64_t(1000 + rounds - 1)) << rounds;
        }
    }
}

TEST(StatsCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    // A comma, a double quote, a line feed or a carriage return makes a field need quotes, and a
    // double quote inside is doubled. Single quotes, spaces and letters outside ASCII do not.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"नमस्ते", "नमस्ते"},
        {"'single'", "'single'"},
    };
    for (auto& [in, out] : cases)
        EXPECT_EQ(StatsCsv::Field(in), out) << in;
    // Zero is a time like any other and is written out, not left blank.
    EXPECT_EQ(StatsCsv::Time(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(StatsCsv::Time(1798142400), "2026-12-24T20:00:00Z");
}

TEST(StatsCsv, OneLinePerRoundThenTheFigures) {
    RoundRecord r = record(Mode::Straight, false, "Undercut", 25, 0);
    r.tableEnded = true;
    r.userWonTable = true;
    // The seed's fingerprint in the line below is SHA-256 of its 16 bytes, from Python's hashlib.
    std::string csv = StatsCsv::Table({r});
    const std::string header =
        "kind,time,mode,table,round,declarer,declaration,user_deadwood,bot_deadwood,layoff_cards,layoff_"
        "points,user_score,bot_score,seed,fingerprint,table_ended,table_winner,balance,statistic,value\r\n";
    // Asserted, since cutting the header off a shorter text would throw.
    ASSERT_TRUE(csv.starts_with(header));
    std::string rest = csv.substr(header.size());
    // A round fills the first 18 of the 20 columns and leaves statistic and value empty, hence the
    // two commas at its end.
    EXPECT_TRUE(rest.starts_with(
        "round,2026-12-24T20:00:00Z,straight,1,1,bot,Undercut,4,19,2,9,25,0,"
        "00112233445566778899aabbccddeeff,"
        "a8faed6abbf35c12a4b26e40f6feb19d736d90045c83b9f9a31f638d323e6811,1,user,9000,,\r\n"))
        << rest;
    // A statistic line uses the same 20 columns: the mode, then blanks up to the name and value,
    // so every line has the same width.
    EXPECT_NE(csv.find("statistic,,straight,,,,,,,,,,,,,,,,rounds_won,1\r\n"), std::string::npos);
    // A mode without rounds still gets its lines, with 0.
    EXPECT_NE(csv.find("statistic,,classic,,,,,,,,,,,,,,,,rounds_played,0\r\n"), std::string::npos);
    EXPECT_NE(csv.find("statistic,,all,,,,,,,,,,,,,,,,undercuts_given,1\r\n"), std::string::npos);
    // The only round was declared by the bot, so there is no knock to average and the value stays
    // blank.
    EXPECT_NE(csv.find("statistic,,all,,,,,,,,,,,,,,,,average_knock_deadwood,\r\n"), std::string::npos);
}
