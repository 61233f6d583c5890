#include "engine/platform/PlayerPrefs.h"

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "tests/engine/platform/PlatformFixtures.h"
#include "tests/support/EngineFixture.h"

using engine::PlayerPrefs;
using platform_test::LogCapture;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(dir.path()); }
    void TearDown() override { PlayerPrefs::Close(); }
    void restart() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir.path());
    }
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.broken-"))
                found.push_back(entry.path());
        return found;
    }
    TempDir dir;
};

uint32_t bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

} // namespace

TEST_F(PlayerPrefsTest, ValuesRoundTripExactlyAcrossRestarts) {
    const int ints[] = {0, 1, -1, 1500, INT_MAX, INT_MIN};
    const float floats[] = {0.1f,  16777215.0f,   16777218.0f, -2.5e-38f,
                            -0.0f, 3.4028235e38f, 1e-45f,      std::nanf("")};
    const std::string strings[] = {"", "plain", "नमस्ते दुनिया", "ગુજરાતી", "quote ' and \0 nul", "line\nbreak"};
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

    PlayerPrefs::SetString("coins", "1500");
    PlayerPrefs::SetInt("level", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", 7.5f), 7.5f);
    EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("level"), 0.0f);

    PlayerPrefs::SetFloat("coins", 2.5f); // a new type replaces the old
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "");
    restart();
    EXPECT_EQ(PlayerPrefs::GetFloat("coins"), 2.5f);
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("drop", 2);
    PlayerPrefs::DeleteKey("drop");
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    PlayerPrefs::DeleteAll();
    restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
    PlayerPrefs::SetInt("after", 5); // the store still works after clearing
    PlayerPrefs::Checkpoint();
    restart();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 5);
}

TEST_F(PlayerPrefsTest, OpensLazilyFromTheDataFolder) {
    PlayerPrefs::Close();
    engine::Application::setDataPath(dir.path() / "lazy");
    PlayerPrefs::SetInt("lazy", 9);
    EXPECT_TRUE(fs::exists(dir.path() / "lazy" / "prefs.sqlite3"));
    engine::Application::setDataPath({});
    PlayerPrefs::Open(dir.path() / "lazy");
    EXPECT_EQ(PlayerPrefs::GetInt("lazy"), 9);
}

// A child writes numbered keys as fast as it can and acknowledges each one after the call
// returns; killed without warning, every acknowledged key must be on disk.
TEST_F(PlayerPrefsTest, KilledWriterLosesNoAcknowledgedWrite) {
    PlayerPrefs::Close();
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        PlayerPrefs::Open(dir.path());
        for (int i = 0;; ++i) {
            PlayerPrefs::SetInt("storm." + std::to_string(i), i);
            PlayerPrefs::SetInt("storm.last", i);
            if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(acks[1]);
    int last = -1, acked;
    while (last < 300 && ::read(acks[0], &acked, sizeof acked) == sizeof acked)
        last = acked;
    ::kill(child, SIGKILL);
    while (::read(acks[0], &acked, sizeof acked) == sizeof acked)
        last = acked; // sent before the kill
    ::close(acks[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
    ASSERT_GE(last, 300);

    PlayerPrefs::Open(dir.path());
    int stored = PlayerPrefs::GetInt("storm.last", -1);
    EXPECT_GE(stored, last);
    EXPECT_LE(stored, last + 1) << "at most the write in flight when killed";
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(PlayerPrefs::GetInt("storm." + std::to_string(i), -1), i) << i;
}

TEST_F(PlayerPrefsTest, UnreadableStoreIsSetAsideAndReplaced) {
    PlayerPrefs::SetInt("soon lost", 1);
    for (char c = 'a'; c <= 'z'; ++c)
        PlayerPrefs::SetString(std::string(40, c), std::string(200, c));
    PlayerPrefs::Close();
    const fs::path file = PlayerPrefs::FilePath(dir.path());
    std::string healthy = *engine::FileSystem::ReadFile(file);
    ASSERT_GT(healthy.size(), 8192u);

    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"garbage", std::string(10000, '\x5a')},
        {"a damaged table page", healthy.substr(0, 4096) + std::string(4096, '\xa5') + healthy.substr(8192)},
    };
    for (const Case& c : cases) {
        for (const auto& old : setAside())
            fs::remove(old);
        ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(file, c.content));
        {
            LogCapture log;
            PlayerPrefs::Open(dir.path());
            EXPECT_TRUE(log.contains("set aside")) << c.name;
            EXPECT_TRUE(log.contains(file.string())) << c.name;
        }
        auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(engine::FileSystem::ReadFile(aside[0]), c.content) << "kept for a post-mortem";
        EXPECT_FALSE(PlayerPrefs::HasKey("soon lost")) << c.name;
        PlayerPrefs::SetInt("fresh", 2);
        LogCapture quiet;
        restart();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 2) << c.name;
        EXPECT_TRUE(quiet.lines().empty()) << "the fresh store opens cleanly: " << quiet.lines()[0];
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
    const uintmax_t bound = 1200 * 4096;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        PlayerPrefs::Open(folder.path(), c.durability);
        for (int i = 0; i < writes; ++i)
            PlayerPrefs::SetInt("key." + std::to_string(i % 50), i);
        fs::path wal = PlayerPrefs::FilePath(folder.path());
        wal += "-wal";
        EXPECT_EQ(fs::file_size(wal) < bound, c.walBounded) << fs::file_size(wal) << " bytes";
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder.path(), c.durability);
        for (int k = 0; k < 50; ++k)
            ASSERT_EQ(PlayerPrefs::GetInt("key." + std::to_string(k), -1), writes - 50 + k) << k;
        PlayerPrefs::Close();
    }
}
