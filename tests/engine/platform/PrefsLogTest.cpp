// The store's logs: rows of named columns appended beside the preferences, read back in order,
// kept or undone with the batch they belong to, and read from a file that may hold anything.
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "tests/engine/platform/PlatformFixtures.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FaultyDisk.h"

using engine::PlayerPrefs;
using engine::PrefsStore;
using platform_test::LogCapture;
using testing_support::TempDir;
using Row = PrefsStore::Row;

namespace {

// Runs the static PlayerPrefs calls on a real database in a temporary folder, except in the last
// two tests, which call PrefsStore directly. The fixture opens the preferences before each test
// and closes them after it; dir is a member, so the folder outlives both steps. Several tests read
// their rows from the open store, call restart() and read again, so that the second answer has to
// come from the file. storeRaw() goes round the store and writes into its table through sqlite3,
// with the store closed before and reopened after.
class PrefsLogTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(dir.path()); }
    void TearDown() override { PlayerPrefs::Close(); }
    void restart() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir.path());
    }
    // Rows written into the file as another program (or a damaged disk) might leave them.
    void storeRaw(const std::vector<std::function<void(sqlite3_stmt*)>>& binders) {
        PlayerPrefs::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(PlayerPrefs::FilePath(dir.path()).c_str(), &db), SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        // The log's name is fixed and only the row is a parameter, so a binder has to bind
        // parameter 1. Preparing fails when there is no logs table, which is why a test must
        // append a row before it calls this.
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "INSERT INTO logs(log, row) VALUES('rounds', ?1)", -1, &insert, nullptr),
            SQLITE_OK);
        for (auto& bind : binders) {
            bind(insert);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            // Makes the statement ready to run again. A reset keeps the old binding, so a binder
            // that bound nothing would store the previous row once more.
            sqlite3_reset(insert);
        }
        // Finalized before the close, because sqlite3_close refuses with SQLITE_BUSY while a
        // statement is still alive and would leave the file open.
        sqlite3_finalize(insert);
        sqlite3_close(db);
        PlayerPrefs::Open(dir.path());
    }
    TempDir dir;
};

Row round(int64_t n, std::string who) {
    return {{"n", n}, {"who", std::move(who)}};
}

// The binder keeps its own copy of the string, and SQLITE_TRANSIENT makes SQLite take another, so
// the bound row does not depend on how long either lives.
std::function<void(sqlite3_stmt*)> text(std::string t) {
    return [t](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, t.data(), int(t.size()), SQLITE_TRANSIENT); };
}

} // namespace

TEST_F(PrefsLogTest, RowsComeBackInOrderPerLogAcrossRestarts) {
    PlayerPrefs::AppendRow("rounds", round(1, "user"));
    // Stored between rounds 1 and 2, so reading "rounds" has to pick its own rows out of a mixed
    // sequence.
    PlayerPrefs::AppendRow("other", round(99, "x"));
    PlayerPrefs::AppendRow("rounds", round(2, "bot"));
    PlayerPrefs::AppendRow("rounds", round(3, "user"));
    const std::vector<Row> all = {round(1, "user"), round(2, "bot"), round(3, "user")};
    // The first pass reads the store that wrote the rows; the second reads what the restart at the
    // end of the first pass loaded.
    for (int restarts = 0; restarts < 2; ++restarts) {
        SCOPED_TRACE(restarts ? "after a restart" : "as written");
        EXPECT_EQ(PlayerPrefs::Rows("rounds"), all);
        EXPECT_EQ(PlayerPrefs::Rows("other"), std::vector<Row>{round(99, "x")});
        EXPECT_TRUE(PlayerPrefs::Rows("none").empty());
        // The count is taken from the end, but the rows keep their stored order: 2 gives rounds 2
        // and 3, not 3 and 2. Zero gives no rows, and 50 on a log of three gives the three.
        const std::pair<size_t, std::vector<Row>> lasts[] = {
            {0, {}}, {1, {round(3, "user")}}, {2, {round(2, "bot"), round(3, "user")}}, {3, all}, {50, all}};
        for (auto& [last, rows] : lasts)
            EXPECT_EQ(PlayerPrefs::Rows("rounds", last), rows) << "the last " << last;
        restart();
    }
}

TEST_F(PrefsLogTest, ClearingTheValuesLeavesTheLogs) {
    PlayerPrefs::SetInt("coin", 5);
    PlayerPrefs::AppendRow("rounds", round(1, "user"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_EQ(PlayerPrefs::Rows("rounds").size(), 1u);
}

TEST_F(PrefsLogTest, ARowLandsWithItsBatchOrNotAtAll) {
    PlayerPrefs::SetInt("played", 1);
    {
        // Commit is not called here: a batch whose scope ends normally is kept, so played becomes
        // 2 and round 1 stays.
        PlayerPrefs::Batch batch("a round");
        PlayerPrefs::SetInt("played", 2);
        PlayerPrefs::AppendRow("rounds", round(1, "user"));
    }
    // The exception destroys the batch while unwinding, which undoes it: played goes back from 3
    // to 2 and round 2 is gone.
    try {
        PlayerPrefs::Batch batch("a round that fails");
        PlayerPrefs::SetInt("played", 3);
        PlayerPrefs::AppendRow("rounds", round(2, "bot"));
        throw std::runtime_error("midway");
    } catch (const std::runtime_error&) {
    }
    {
        PlayerPrefs::Batch outer("a round with a part undone");
        PlayerPrefs::AppendRow("rounds", round(3, "user"));
        // Caught inside the outer batch, which therefore still ends normally. Only round 4 is
        // undone; round 3, written before the inner batch, and round 5, written after it, are
        // kept.
        try {
            PlayerPrefs::Batch inner("the part");
            PlayerPrefs::AppendRow("rounds", round(4, "bot"));
            throw std::runtime_error("inner");
        } catch (const std::runtime_error&) {
        }
        PlayerPrefs::AppendRow("rounds", round(5, "user"));
    }
    for (int restarts = 0; restarts < 2; ++restarts) {
        EXPECT_EQ(PlayerPrefs::GetInt("played"), 2);
        EXPECT_EQ(PlayerPrefs::Rows("rounds"),
                  (std::vector<Row>{round(1, "user"), round(3, "user"), round(5, "user")}));
        restart();
    }
}

TEST_F(PrefsLogTest, ABatchTheDiskRefusesKeepsNeitherItsValuesNorItsRow) {
    // Closed first, so that the database is opened anew with the faulty disk already in place.
    PlayerPrefs::Close();
    testing_support::InstallFaultyDisk();
    PlayerPrefs::Open(dir.path());
    PlayerPrefs::SetInt("played", 1);
    PlayerPrefs::AppendRow("rounds", round(1, "user"));
    {
        LogCapture log;
        // Armed only once played = 1 and round 1 are stored, as these are the state the refused
        // batch must fall back to. It is disarmed before the reads and the restart below.
        testing_support::ArmWriteFault(1, testing_support::WriteFault::DiskFull);
        PlayerPrefs::Batch batch("the round's result");
        PlayerPrefs::SetInt("played", 2);
        PlayerPrefs::AppendRow("rounds", round(2, "bot"));
        // A refused commit is reported by the return value, and the batch's name ends up in the
        // logged message.
        EXPECT_FALSE(batch.Commit());
        testing_support::DisarmWriteFault();
        EXPECT_TRUE(log.contains("cannot save the round's result"));
    }
    // Checked in the store that is still open, then again after a restart: the running program and
    // the file must agree on what was undone.
    EXPECT_EQ(PlayerPrefs::GetInt("played"), 1);
    EXPECT_EQ(PlayerPrefs::Rows("rounds"), std::vector<Row>{round(1, "user")});
    restart();
    EXPECT_EQ(PlayerPrefs::Rows("rounds"), std::vector<Row>{round(1, "user")});
    // Closed while the faulty disk is still installed, so that no open database depends on it when
    // it goes. TearDown calls Close once more, so a second Close has to be harmless.
    PlayerPrefs::Close();
    testing_support::RemoveFaultyDisk();
}

TEST_F(PrefsLogTest, StoredRowsThatAreNoRowAreLoggedAndSkipped) {
    PlayerPrefs::AppendRow("rounds", round(1, "user")); // makes the table
    // These twelve become rows 2 to 13, and only the bot's, row 11, can be decoded. The others are
    // broken JSON, JSON that is no object, values that are neither integer nor string, a number
    // above INT64_MAX, and two that are not bound as text.
    storeRaw({text("not json"), text("[1, 2]"), text("{\"n\": 1.5}"), text("{\"n\": null}"),
              text("{\"n\": {\"deep\": 1}}"), text("{\"n\": true}"), text("{\"n\": 18446744073709551615}"),
              text("{\"n\": \"unterminated}"), text(""), text(R"({"n": 2, "who": "bot"})"),
              [](sqlite3_stmt* s) { sqlite3_bind_blob(s, 1, "\x01\x02", 2, SQLITE_STATIC); },
              [](sqlite3_stmt* s) { sqlite3_bind_int(s, 1, 7); }});
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::Rows("rounds"), (std::vector<Row>{round(1, "user"), round(2, "bot")}));
    // One line for each broken row of a single read: twelve stored less the good one.
    EXPECT_EQ(log.lines().size(), 11u);
    EXPECT_TRUE(log.contains("row 2 of rounds cannot be read; it is skipped"));
    // The broken rows stay as they are: a later append does not disturb them. The last rows
    // asked for are the last stored, broken ones among them.
    PlayerPrefs::AppendRow("rounds", round(3, "user"));
    // The last four are rows 11 to 14: the bot's, the blob, the integer and the new one. Broken
    // rows count towards the four before they are skipped, so two come back.
    EXPECT_EQ(PlayerPrefs::Rows("rounds", 4), (std::vector<Row>{round(2, "bot"), round(3, "user")}));
}

TEST_F(PrefsLogTest, RowsEncodeAndDecodeExactly) {
    // The two int64_t limits catch a codec that passes numbers through a double, which cannot hold
    // INT64_MAX exactly.
    const Row rows[] = {{},
                        {{"min", int64_t(INT64_MIN)}, {"max", int64_t(INT64_MAX)}, {"zero", int64_t(0)}},
                        {{"empty", std::string()}, {"quote", std::string("say \"hi\", then\r\nleave")}},
                        {{"hindi", std::string("नमस्ते")}, {"gujarati", std::string("ગુજરાતી")}},
                        {{"later", int64_t(1)}, {"earlier", int64_t(2)}}}; // order as written
    for (const Row& row : rows) {
        std::string text = PrefsStore::EncodeRow(row);
        auto back = PrefsStore::DecodeRow(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, row) << text;
    }
    EXPECT_EQ(PrefsStore::EncodeRow({{"n", int64_t(3)}, {"who", std::string("bot")}}),
              R"({"n":3,"who":"bot"})");
    // One past INT64_MAX is refused rather than wrapped, and 1e3 is refused although it is worth
    // 1000. An empty object decodes to an empty row, which is not the same as nullopt.
    const std::pair<const char*, std::optional<Row>> decoded[] = {
        {R"({"n":9223372036854775807})", Row{{"n", int64_t(INT64_MAX)}}},
        {R"({"n":-9223372036854775808})", Row{{"n", int64_t(INT64_MIN)}}},
        {R"({"n":9223372036854775808})", std::nullopt},
        {R"({"n":1e3})", std::nullopt},
        {R"("text")", std::nullopt},
        {R"({"n":[]})", std::nullopt},
        {"{}", Row{}},
    };
    for (auto& [text, row] : decoded)
        EXPECT_EQ(PrefsStore::DecodeRow(text), row) << text;
}

TEST_F(PrefsLogTest, AStoreInMemoryOnlyKeepsItsRowsAndUndoesThemWithTheirBatch) {
    LogCapture log;
    // The parent folder does not exist, so the file cannot be created and the store has to work
    // from memory.
    PrefsStore store(dir.path() / "no such folder" / "prefs.sqlite3");
    ASSERT_FALSE(store.persistent());
    store.appendRow("rounds", round(1, "user"));
    store.begin("kept");
    store.appendRow("rounds", round(2, "bot"));
    // Batches nest, and end() closes the innermost: end(false) takes back round 3 alone, then
    // end(true) keeps round 2 with the outer batch. Round 4 is later undone by itself, leaving
    // rounds 1 and 2.
    store.begin("undone");
    store.appendRow("rounds", round(3, "user"));
    store.end(false);
    store.end(true);
    store.begin("all undone");
    store.appendRow("rounds", round(4, "bot"));
    store.end(false);
    EXPECT_EQ(store.rows("rounds"), (std::vector<Row>{round(1, "user"), round(2, "bot")}));
    EXPECT_EQ(store.rows("rounds", 1), std::vector<Row>{round(2, "bot")});
    EXPECT_TRUE(store.rows("other").empty());
}
