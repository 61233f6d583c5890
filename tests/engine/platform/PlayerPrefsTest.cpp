/*
 * Checks that the preference store keeps what it was given through restarts, killed processes,
 * full disks, damaged files and rows it cannot read. PlayerPrefs is one global store, so each test
 * works on a folder of its own and closes and reopens the store to see what reached the disk.
 * Crash tests fork a child to do the writing and let the parent read the result. Faults come from
 * a disk layer that is installed before the store opens and armed for a chosen write. LogCapture
 * shows what was reported, or that nothing was.
 */
#include "engine/platform/PlayerPrefs.h"

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "tests/engine/platform/PlatformFixtures.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FaultyDisk.h"

using engine::PlayerPrefs;
using platform_test::LogCapture;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Opens the store in a fresh folder before each test and closes it afterwards. The folder is a
// member, so it outlives TearDown and is removed with the store already closed.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(dir.path()); }
    void TearDown() override { PlayerPrefs::Close(); }
    // Stands in for leaving the game and starting it again: what is read afterwards comes from the
    // file and not from values left in memory.
    void restart() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir.path());
    }
    // Finds the damaged stores that were renamed out of the way, known by the start of their
    // names.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.broken-"))
                found.push_back(entry.path());
        return found;
    }
    TempDir dir;
};

// Floats are compared by their bits because NaN is not equal to itself, while -0.0 and 0.0 are
// equal although they differ in sign.
uint32_t bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

} // namespace

TEST_F(PlayerPrefsTest, ValuesRoundTripExactlyAcrossRestarts) {
    // The edges of the 32-bit range, where a narrower or unsigned column would show.
    const int ints[] = {0, 1, -1, 1500, INT_MAX, INT_MIN};
    // Values that a detour through short decimal text could change: numbers around 2^24, where
    // floats stop holding every integer, a denormal, the largest float, negative zero and NaN.
    const float floats[] = {0.1f,  16777215.0f,   16777218.0f, -2.5e-38f,
                            -0.0f, 3.4028235e38f, 1e-45f,      std::nanf("")};
    const std::string strings[] = {"", "plain", "नमस्ते दुनिया", "ગુજરાતી", "quote ' and \0 nul", "line\nbreak"};
    // The first pass writes and reads back in the same run; the second just reads, after the
    // restart. The defaults passed to the getters are not among the values, so a lost key cannot
    // look like a stored one.
    for (int restarts = 0; restarts < 2; ++restarts) {
        for (size_t i = 0; i < std::size(ints); ++i) {
            if (restarts == 0) PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
            EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 42), ints[i]);
        }
        for (size_t i = 0; i < std::size(floats); ++i) {
            if (restarts == 0) PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
            EXPECT_EQ(bits(PlayerPrefs::GetFloat("float" + std::to_string(i), 42)), bits(floats[i]))
                << floats[i];
        }
        for (size_t i = 0; i < std::size(strings); ++i) {
            if (restarts == 0) PlayerPrefs::SetString("string" + std::to_string(i), strings[i]);
            EXPECT_EQ(PlayerPrefs::GetString("string" + std::to_string(i), "default"), strings[i]);
        }
        restart();
    }
}

TEST_F(PlayerPrefsTest, AbsentOrMistypedKeysReadAsTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

    // Digits in a string are not converted: GetInt gives its default 7, not 1500.
    PlayerPrefs::SetString("coins", "1500");
    PlayerPrefs::SetInt("level", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", 7.5f), 7.5f);
    EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
    // An integer is not widened to a float either, so the result is 0 and not 3.
    EXPECT_EQ(PlayerPrefs::GetFloat("level"), 0.0f);

    PlayerPrefs::SetFloat("coins", 2.5f); // a new type replaces the old
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "");
    // The replaced type must hold on disk too, not just in memory.
    restart();
    EXPECT_EQ(PlayerPrefs::GetFloat("coins"), 2.5f);
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("drop", 2);
    PlayerPrefs::DeleteKey("drop");
    // Deleting a key that does not exist is allowed and changes nothing.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    PlayerPrefs::DeleteAll();
    // Reopening shows that the clearing reached the file.
    restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
    PlayerPrefs::SetInt("after", 5); // the store still works after clearing
    PlayerPrefs::Checkpoint();
    restart();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 5);
}

TEST_F(PlayerPrefsTest, OpensLazilyFromTheDataFolder) {
    PlayerPrefs::Close();
    // With the store closed, the data path has to be set before the next call, since SetInt opens
    // the store by itself in that folder.
    engine::Application::setDataPath(dir.path() / "lazy");
    PlayerPrefs::SetInt("lazy", 9);
    EXPECT_TRUE(fs::exists(dir.path() / "lazy" / "prefs.sqlite3"));
    // The data path is global, so it is cleared again before later tests can pick it up.
    engine::Application::setDataPath({});
    PlayerPrefs::Open(dir.path() / "lazy");
    EXPECT_EQ(PlayerPrefs::GetInt("lazy"), 9);
}

// A child writes numbered keys as fast as it can and acknowledges each one after the call
// returns; killed without warning, every acknowledged key must be on disk.
TEST_F(PlayerPrefsTest, KilledWriterLosesNoAcknowledgedWrite) {
    // Closed before the fork, because an open SQLite connection must not be carried into a child
    // process.
    PlayerPrefs::Close();
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        PlayerPrefs::Open(dir.path());
        for (int i = 0;; ++i) {
            // The order matters: the numbered key, then storm.last, then the acknowledgement. A
            // number read from the pipe therefore means that both of its writes had returned.
            PlayerPrefs::SetInt("storm." + std::to_string(i), i);
            PlayerPrefs::SetInt("storm.last", i);
            // Four bytes go through a pipe in one piece, so the parent does not see half a number.
            // _exit leaves without running the test program's own cleanup in the child.
            if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(acks[1]);
    // The parent has closed its copy of the write end, so read returns 0 once the child is gone.
    // Otherwise the drain below would wait forever.
    int last = -1, acked;
    while (last < 300 && ::read(acks[0], &acked, sizeof acked) == sizeof acked)
        last = acked;
    ::kill(child, SIGKILL);
    // Numbers still in the pipe were acknowledged as well and must count, or the upper bound on
    // the stored value would be too low.
    while (::read(acks[0], &acked, sizeof acked) == sizeof acked)
        last = acked; // sent before the kill
    ::close(acks[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that left through _exit had a failed pipe write, and its run would say nothing about
    // being killed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
    ASSERT_GE(last, 300);

    PlayerPrefs::Open(dir.path());
    // If the child acknowledged 400 and was killed after storing 401 but before reporting it, last
    // is 400 and 401 is stored. More than one ahead is impossible, as each number waits for the
    // one before to be sent.
    int stored = PlayerPrefs::GetInt("storm.last", -1);
    EXPECT_GE(stored, last);
    EXPECT_LE(stored, last + 1) << "at most the write in flight when killed";
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(PlayerPrefs::GetInt("storm." + std::to_string(i), -1), i) << i;
}

TEST_F(PlayerPrefsTest, UnreadableStoreIsSetAsideAndReplaced) {
    PlayerPrefs::SetInt("soon lost", 1);
    // 26 rows of 240 characters push the file past two 4096-byte pages, so there is a second page
    // to damage.
    for (char c = 'a'; c <= 'z'; ++c)
        PlayerPrefs::SetString(std::string(40, c), std::string(200, c));
    PlayerPrefs::Close();
    const fs::path file = PlayerPrefs::FilePath(dir.path());
    // Read after the close, when the values are in the main file.
    std::string healthy = *engine::FileSystem::ReadFile(file);
    ASSERT_GT(healthy.size(), 8192u);

    // The first content is no database at all. The second keeps page one and overwrites page two,
    // so the file still begins like a healthy database and the damage lies deeper.
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"garbage", std::string(10000, '\x5a')},
        {"a damaged table page", healthy.substr(0, 4096) + std::string(4096, '\xa5') + healthy.substr(8192)},
    };
    for (const Case& c : cases) {
        // Removes what the previous case set aside, so that exactly one such file can be expected
        // below.
        for (const auto& old : setAside())
            fs::remove(old);
        ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(file, c.content));
        {
            // Scoped so that this capture ends before the next begins. There is one log sink, and
            // a capture clears it when destroyed.
            LogCapture log;
            PlayerPrefs::Open(dir.path());
            EXPECT_TRUE(log.contains("set aside")) << c.name;
            EXPECT_TRUE(log.contains(file.string())) << c.name;
        }
        auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u) << c.name;
        // The damaged file must be moved unchanged, byte for byte, not repaired or emptied.
        EXPECT_EQ(engine::FileSystem::ReadFile(aside[0]), c.content) << "kept for a post-mortem";
        EXPECT_FALSE(PlayerPrefs::HasKey("soon lost")) << c.name;
        PlayerPrefs::SetInt("fresh", 2);
        // Listens to the second opening: the replacement must not be reported as broken in its
        // turn.
        LogCapture quiet;
        restart();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 2) << c.name;
        EXPECT_TRUE(quiet.lines().empty()) << "the fresh store opens cleanly: " << quiet.lines()[0];
        // The next case replaces the file, which must not happen under an open store.
        PlayerPrefs::Close();
    }
}

// A scratch store syncs nothing and checkpoints by itself, so its WAL stays small however much is
// written; the durable store checkpoints only when asked (never inside a frame), so its WAL grows
// until then. Both keep every value across a restart.
TEST_F(PlayerPrefsTest, ScratchStoreKeepsItsValuesAndItsJournalSmallByItself) {
    using Durability = engine::PrefsStore::Durability;
    struct Case {
        const char* name;
        Durability durability;
        bool walBounded;
    } cases[] = {{"durable", Durability::Durable, false}, {"scratch", Durability::Scratch, true}};
    const int writes = 3000; // each its own commit of at least one 4 KiB page
    // About 4.9 MB. Without a checkpoint 3000 commits write at least 3000 * 4096 bytes, about 12.3
    // MB, so the two behaviours fall clearly on either side.
    const uintmax_t bound = 1200 * 4096;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        PlayerPrefs::Open(folder.path(), c.durability);
        // Only 50 keys are used, so the data stays small and the growth seen is that of the
        // journal.
        for (int i = 0; i < writes; ++i)
            PlayerPrefs::SetInt("key." + std::to_string(i % 50), i);
        fs::path wal = PlayerPrefs::FilePath(folder.path());
        wal += "-wal";
        // Measured while the store is open, since SQLite normally removes the WAL when the last
        // connection closes. Comparing with walBounded also demands that the durable WAL really
        // does exceed the bound.
        EXPECT_EQ(fs::file_size(wal) < bound, c.walBounded) << fs::file_size(wal) << " bytes";
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder.path(), c.durability);
        // Key k was last written in the final round of 50: key.0 holds 2950 and key.49 holds 2999.
        for (int k = 0; k < 50; ++k)
            ASSERT_EQ(PlayerPrefs::GetInt("key." + std::to_string(k), -1), writes - 50 + k) << k;
        PlayerPrefs::Close();
    }
}

namespace {

// "a=1 b=one c=3 d=-": the four keys the batch cases move, "-" for absent.
std::string batchState() {
    // HasKey decides between the value and the dash, since a getter's default would look like a
    // stored 0 or an empty string.
    auto shown = [](const char* key, std::string value) {
        return std::string(key) + "=" + (PlayerPrefs::HasKey(key) ? value : "-");
    };
    char c[16];
    // %g prints 3 as 3, where std::to_string would give 3.000000.
    std::snprintf(c, sizeof c, "%g", double(PlayerPrefs::GetFloat("c")));
    return shown("a", std::to_string(PlayerPrefs::GetInt("a"))) + " " +
           shown("b", PlayerPrefs::GetString("b")) + " " + shown("c", c) + " " +
           shown("d", std::to_string(PlayerPrefs::GetInt("d")));
}

// A type of its own, so the handlers below catch the test's throw and let other exceptions fail
// the test.
struct Thrown {};

} // namespace

// What a batch keeps reaches the file, what it undoes is gone from memory too; each case
// starts from a=1 b=one c=3 and no d, and reads the same before and after a restart.
TEST_F(PlayerPrefsTest, BatchKeepsOrUndoesAllOfItsWrites) {
    using Batch = PlayerPrefs::Batch;
    // Covers the three kinds of change that an undo must reverse: a and b are overwritten, c is
    // deleted and d is new.
    auto change = [] {
        PlayerPrefs::SetInt("a", 2);
        PlayerPrefs::SetString("b", "two");
        PlayerPrefs::DeleteKey("c");
        PlayerPrefs::SetInt("d", 4);
    };
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* after;
    } cases[] = {
        {"kept",
         [&] {
             // Leaving the scope normally is enough to keep the writes; no Commit is needed.
             Batch batch("the test");
             change();
         },
         "a=2 b=two c=- d=4"},
        {"left by a throw",
         [&] {
             try {
                 // The throw destroys the batch while the stack unwinds, and that is what undoes
                 // its writes.
                 Batch batch("the test");
                 change();
                 throw Thrown{};
             } catch (const Thrown&) {
             }
         },
         "a=1 b=one c=3 d=-"},
        {"a key written twice, then a throw",
         [&] {
             try {
                 Batch batch("the test");
                 // The undo must go back to the value before the batch, 1, and not to the 5 that
                 // the second write replaced.
                 PlayerPrefs::SetInt("a", 5);
                 PlayerPrefs::SetInt("a", 6);
                 PlayerPrefs::DeleteKey("a");
                 throw Thrown{};
             } catch (const Thrown&) {
             }
         },
         "a=1 b=one c=3 d=-"},
        {"an inner batch undone, the outer kept",
         [&] {
             Batch outer("the outer");
             PlayerPrefs::SetInt("a", 2);
             try {
                 // Declared inside the try, so it is undone before the handler runs while the
                 // outer batch stays open.
                 Batch inner("the inner");
                 PlayerPrefs::SetString("b", "two");
                 PlayerPrefs::SetInt("d", 4);
                 throw Thrown{};
             } catch (const Thrown&) {
             }
             // Still part of the outer batch, which goes on after the inner one was undone.
             PlayerPrefs::DeleteKey("c");
         },
         "a=2 b=one c=- d=-"},
        {"an inner batch kept, the outer undone",
         [&] {
             try {
                 Batch outer("the outer");
                 {
                     // An inner batch that ends well is kept only as far as the outer one is: the
                     // later throw takes b back too.
                     Batch inner("the inner");
                     PlayerPrefs::SetString("b", "two");
                 }
                 PlayerPrefs::SetInt("a", 2);
                 throw Thrown{};
             } catch (const Thrown&) {
             }
         },
         "a=1 b=one c=3 d=-"},
        {"committed, then a plain write and a throw",
         [&] {
             try {
                 Batch batch("the test");
                 PlayerPrefs::SetInt("a", 2);
                 // Commit ends the batch early. The write of d after it stands on its own, so the
                 // throw undoes neither a nor d.
                 EXPECT_TRUE(batch.Commit());
                 PlayerPrefs::SetInt("d", 4);
                 throw Thrown{};
             } catch (const Thrown&) {
             }
         },
         "a=2 b=one c=3 d=4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, d above all, which is not set below.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::SetString("b", "one");
        PlayerPrefs::SetFloat("c", 3);
        // Starts after the setup and lasts over the restart, so a complaint from either the batch
        // or the reopening would show.
        LogCapture log;
        c.run();
        EXPECT_EQ(batchState(), c.after);
        restart();
        EXPECT_EQ(batchState(), c.after) << "after a restart";
        // The message is built only when the check fails, so there is a first line to print.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    }
}

// A full disk at any write of a batch's commit: the batch is undone in memory as well, so the
// game goes on with what the next start will read, and one line says which change was lost.
TEST_F(PlayerPrefsTest, BatchTheDiskRefusesIsUndoneInMemoryTooAndSaidOnce) {
    using testing_support::WriteFault;
    // The store opened by SetUp is closed first, so that the one the test uses is opened with the
    // faulty disk in place.
    PlayerPrefs::Close();
    testing_support::InstallFaultyDisk();
    PlayerPrefs::Open(dir.path());
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "one");
    PlayerPrefs::SetFloat("c", 3);
    int refused = 0;
    // Each pass moves the fault one write further into the commit, until n lies beyond its last
    // write and the batch is saved. Every refused pass must leave the starting values, which the
    // next pass relies on.
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE("full at write " + std::to_string(n));
        LogCapture log;
        testing_support::ArmWriteFault(n, WriteFault::DiskFull);
        bool saved;
        {
            PlayerPrefs::Batch batch("the test change");
            PlayerPrefs::SetInt("a", 2);
            // 9000 bytes need at least three 4096-byte pages, so the commit has several writes at
            // which it can fail.
            PlayerPrefs::SetString("b", std::string(9000, 'b')); // over several pages
            PlayerPrefs::DeleteKey("c");
            // The result is taken inside the scope. The batch is then destroyed with the fault
            // still armed, and that must not add a second line to the log.
            saved = batch.Commit();
        }
        // Disarmed before the checks and the restart, so that just the batch meets the full disk.
        testing_support::DisarmWriteFault();
        // No write was refused, so the new values must be there in full and the search is over.
        if (saved) {
            EXPECT_EQ(batchState(), "a=2 b=" + std::string(9000, 'b') + " c=- d=-");
            break;
        }
        ++refused;
        EXPECT_EQ(batchState(), "a=1 b=one c=3 d=-");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("cannot save the test change")) << log.lines()[0];
        // Memory and file must agree: the values read after reopening are those the running game
        // was left with.
        restart();
        EXPECT_EQ(batchState(), "a=1 b=one c=3 d=-") << "after a restart";
    }
    EXPECT_GE(refused, 2) << "the commit writes a page and its frame header at least";
    // Closed before the faulty disk is removed, as the open store still uses it.
    PlayerPrefs::Close();
    testing_support::RemoveFaultyDisk();
}

// A child is killed at each write of a batch in turn, before the write or halfway through it:
// every next start reads the whole batch or none of it, from a store that opens cleanly.
TEST_F(PlayerPrefsTest, KilledAtAnyWriteOfABatchLeavesAllOfItOrNone) {
    using testing_support::WriteFault;
    // No store may be open in the parent when it forks.
    PlayerPrefs::Close();
    const int keys = 12;
    auto key = [](int k) { return "key." + std::to_string(k); };
    TempDir start(testing_support::FaultyStoresFolder()); // copied for every child
    PlayerPrefs::Open(start.path());
    for (int k = 0; k < keys; ++k)
        PlayerPrefs::SetString(key(k), "old");
    // The close leaves the values in the main file, so copying that one file for each child is
    // enough.
    PlayerPrefs::Close();
    for (WriteFault fault : {WriteFault::Kill, WriteFault::KillHalfway}) {
        int kills = 0;
        // Runs until a child gets through without meeting its fault; the check on n turns an
        // endless search into a failure.
        for (int n = 1;; ++n) {
            SCOPED_TRACE((fault == WriteFault::Kill ? "killed at write " : "killed halfway through write ") +
                         std::to_string(n));
            ASSERT_LT(n, 500) << "the batch never ends";
            // A new copy each time, so a child does not inherit what an earlier kill left behind.
            TempDir folder(testing_support::FaultyStoresFolder());
            fs::copy_file(PlayerPrefs::FilePath(start.path()), PlayerPrefs::FilePath(folder.path()));
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Installed in the child alone, after the fork; the parent goes on to read the
                // result without faults.
                testing_support::InstallFaultyDisk();
                PlayerPrefs::Open(folder.path());
                // Armed after the opening, so the writes of the batch come first. The fault stays
                // armed through Close, which puts the checkpoint under test as well.
                testing_support::ArmWriteFault(n, fault);
                {
                    PlayerPrefs::Batch batch("the test");
                    // Key 0 gets 1000 times a, key 11 gets 1000 times l. Some 12000 bytes spread
                    // the batch over several pages, and distinct letters would show values that
                    // had changed places.
                    for (int k = 0; k < keys; ++k)
                        PlayerPrefs::SetString(key(k), std::string(1000, char('a' + k)));
                }
                PlayerPrefs::Close();
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            // Begins before the opening, so that a complaint made while recovering from the kill
            // is caught.
            LogCapture log;
            PlayerPrefs::Open(folder.path());
            int changed = 0;
            // Counts the keys that hold their complete new value; a torn value does not count.
            for (int k = 0; k < keys; ++k)
                changed += PlayerPrefs::GetString(key(k)) == std::string(1000, char('a' + k));
            // With no key changed, each must still hold its old value. This catches keys that are
            // missing or damaged, which a count of 0 alone would let through.
            for (int k = 0; k < keys && changed == 0; ++k)
                EXPECT_EQ(PlayerPrefs::GetString(key(k)), "old") << key(k);
            EXPECT_TRUE(changed == 0 || changed == keys) << changed << " of " << keys << " keys changed";
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
            PlayerPrefs::Close();
            // The child ended by itself, so n lies beyond its last write. Its batch must be there
            // in full, and this kind of fault is done.
            if (WIFEXITED(status)) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
                EXPECT_EQ(changed, keys) << "the child that ran to its end";
                break;
            }
            // Any other signal would mean that the child crashed instead of being killed by the
            // fault.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++kills;
        }
        EXPECT_GE(kills, 4) << "the batch's pages, their frame headers and the checkpoint at the close";
    }
    // Gives the fixture back an open store in its own folder, as SetUp left it.
    PlayerPrefs::Open(dir.path());
}

namespace {

// Every row as SQLite holds it: key, type tag and the value quoted with its storage class.
std::string rawRows(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT key, quote(type), typeof(value), quote(value) FROM prefs ORDER BY key",
            [](void* out, int columns, char** values, char**) {
                for (int i = 0; i < columns; ++i)
                    *static_cast<std::string*>(out) += std::string(values[i] ? values[i] : "NULL") + " ";
                *static_cast<std::string*>(out) += "\n";
                // Anything but 0 would make SQLite stop after the first row.
                return 0;
            },
            &rows, nullptr);
    // SQLite usually hands out a handle even when opening fails, so it is closed either way.
    sqlite3_close(db);
    return rows;
}

} // namespace

// Rows another build (or a hand) wrote in a way this build does not read stay on disk as
// they are: they read as absent, and this run's writes and deletions of them live in memory.
// A readable value its reader cannot make sense of can be kept the same way.
TEST_F(PlayerPrefsTest, ValuesThisBuildCannotReadAreNeverOverwritten) {
    PlayerPrefs::SetString("name", "Ann");
    PlayerPrefs::Close();
    const fs::path file = PlayerPrefs::FilePath(dir.path());
    const char* foreign[] = {
        "('future', 7, x'0102')",   // a type tag this build does not know
        "('wide', 0, 9000000000)",  // an integer beyond 32 bits
        "('digits', 0, '12')",      // an integer row holding text
        "('float text', 1, 'abc')", // a float row holding text
        "('null text', 2, NULL)",   // a text row holding nothing
        "('blob text', 2, x'41')",  // a text row holding bytes
    };
    sqlite3* db = nullptr;
    // Written through SQLite directly while PlayerPrefs is closed, since its setters could not
    // produce such rows.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const char* row : foreign)
        ASSERT_EQ(sqlite3_exec(db, (std::string("INSERT INTO prefs VALUES ") + row).c_str(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK)
            << row;
    sqlite3_close(db);
    // The reference for the end of the test: the file must read exactly like this after a whole
    // run of attempted changes.
    const std::string before = rawRows(file);

    const char* keys[] = {"future", "wide", "digits", "float text", "null text", "blob text"};
    {
        LogCapture log;
        PlayerPrefs::Open(dir.path());
        for (const char* key : keys) {
            SCOPED_TRACE(key);
            // The key counts as present although Get finds no value for it, and the typed getter
            // falls back to its default.
            EXPECT_TRUE(PlayerPrefs::HasKey(key));
            EXPECT_FALSE(PlayerPrefs::Get(key));
            EXPECT_EQ(PlayerPrefs::GetInt(key, 42), 42);
            EXPECT_TRUE(log.contains(std::string("\"") + key + "\" holds a value this build cannot read"));
        }
        // Six unreadable rows give six lines, so the readable name is not reported.
        EXPECT_EQ(log.lines().size(), std::size(keys));
    }
    LogCapture log;
    PlayerPrefs::SetInt("future", 5);
    // The second write to the same key adds no further line.
    PlayerPrefs::SetInt("future", 6);
    PlayerPrefs::DeleteKey("wide");
    {
        // Writes inside a batch must leave the stored row alone just as plain ones do.
        PlayerPrefs::Batch batch("the test");
        PlayerPrefs::SetString("digits", "twelve");
    }
    // The stored name is readable, but from here on its row is protected like the unreadable ones:
    // Bob lives in memory while Ann stays in the file.
    PlayerPrefs::KeepStored("name");
    PlayerPrefs::SetString("name", "Bob");
    EXPECT_EQ(PlayerPrefs::GetInt("future"), 6) << "this run's value";
    EXPECT_FALSE(PlayerPrefs::HasKey("wide"));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Bob");
    // The four are future, wide, digits and name.
    EXPECT_EQ(log.lines().size(), 4u) << "one line for each key kept and written";
    EXPECT_TRUE(log.contains("\"future\" keeps its stored value"));
    PlayerPrefs::Close();
    // The deleted row is still there and none of the new values arrived.
    EXPECT_EQ(rawRows(file), before);
    PlayerPrefs::Open(dir.path());
    // The next run finds the stored value again; Bob ended with the run that set it.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
}
