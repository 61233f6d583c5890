// Each change of the player's store that must not be half done, killed at every write: the
// first launch, a table's boot, its payout and a round's counters; and a first launch on a
// disk that fills up.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/PlayerPrefs.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/AchievementInterface.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/SetupScene.h"
#include "game/ui/QuickPlay.h"
#include "tests/game/human/HandFixture.h"
#include "tests/support/FaultyDisk.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using testing_support::TempDir;
using testing_support::WriteFault;

// Runs `change` in a child process on a copy of the store in `start`, killed at its Nth write
// (before it, or halfway through it) for N = 1, 2, ... until a child runs to its end. `check`
// sees the store each child leaves, opened as the next start opens it, and whether that child
// finished. Returns how many children were killed.
int KillAtEveryWrite(const fs::path& start, const std::function<void()>& change,
                     const std::function<void(bool finished)>& check) {
    int kills = 0;
    for (WriteFault fault : {WriteFault::Kill, WriteFault::KillHalfway})
        for (int n = 1;; ++n) {
            SCOPED_TRACE((fault == WriteFault::Kill ? "killed at write " : "killed halfway through write ") +
                         std::to_string(n));
            if (n > 500) {
                ADD_FAILURE() << "the change never ends";
                break;
            }
            TempDir folder(testing_support::FaultyStoresFolder());
            if (fs::exists(PlayerPrefs::FilePath(start)))
                fs::copy_file(PlayerPrefs::FilePath(start), PlayerPrefs::FilePath(folder.path()));
            PlayerPrefs::Close(); // no connection crosses the fork
            pid_t child = ::fork();
            if (child < 0) {
                ADD_FAILURE() << "cannot fork";
                return kills;
            }
            if (child == 0) {
                testing_support::InstallFaultyDisk();
                testing_support::ArmWriteFault(n, fault);
                PlayerPrefs::Open(folder.path());
                change();
                PlayerPrefs::Close();
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            EXPECT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
                << "status " << status;
            PlayerPrefs::Open(folder.path());
            check(finished);
            PlayerPrefs::Close();
            if (finished) break;
            ++kills;
        }
    return kills;
}

class StoreKillTest : public testing_support::GameTest {};

// "flag=1 coin=10000 ...", the first-launch keys that are stored, each with its value.
std::string FirstLaunchState() {
    std::string s;
    auto add = [&](const char* key, const std::string& value) {
        if (PlayerPrefs::HasKey(key)) s += (s.empty() ? "" : " ") + std::string(key) + "=" + value;
    };
    add("isFirstGameLaunch", std::to_string(PlayerPrefs::GetInt("isFirstGameLaunch")));
    add("coin", std::to_string(UserPrefs::Coins()));
    add("name", UserPrefs::UserName());
    add("bg", std::to_string(UserPrefs::Background()));
    add("sound", std::to_string(UserPrefs::Sound()));
    add("notification", std::to_string(UserPrefs::Notification()));
    add("classic", std::to_string(UserPrefs::ClassicPoints()));
    add("straight", std::to_string(UserPrefs::StraightPoints()));
    add("oklahoma", std::to_string(UserPrefs::OklahomaPoints()));
    return s;
}

const std::string kLaunched =
    "isFirstGameLaunch=1 coin=10000 name=Guest bg=0 sound=1 notification=1 classic=10 "
    "straight=10 oklahoma=10";

// From the store's very making on: whatever a killed first launch leaves, the next start has
// all of the first-launch state, and its first table takes a boot of 1,000 from 10,000.
TEST_F(StoreKillTest, FirstLaunchCutShortIsAllThereOrDoneAgainAndPlaysWithTenThousand) {
    TempDir start(testing_support::FaultyStoresFolder()); // no store yet
    int kills = KillAtEveryWrite(
        start.path(), [] { UserProfileManager::WriteFirstLaunchValues(); },
        [&](bool finished) {
            std::string state = FirstLaunchState();
            EXPECT_TRUE(state.empty() || state == kLaunched) << state;
            if (finished) {
                EXPECT_EQ(state, kLaunched);
            }
            UserProfileManager::WriteFirstLaunchValues(); // the next start
            EXPECT_EQ(FirstLaunchState(), kLaunched);
            QuickPlay::SetupTable(Enums::GameMode::Classic);
            EXPECT_EQ(BoardManager::betCoins, 1000);
            BoardManager::round = 0;
            LoadTable();
            for (int i = 0; i < 600 && UserPrefs::Coins() == 10000; ++i)
                Frames(1);
            EXPECT_EQ(UserPrefs::Coins(), 9000);
        });
    EXPECT_GE(kills, 4) << "making the store, the values' pages and the checkpoint at the close";
    EXPECT_FALSE(Logged("taken as launched")) << "no flag was ever left without its values";
}

// The disk fills up at each write in turn, from the store's making on: the run goes on with
// the first-launch values all the same, and the next start has all of them.
TEST_F(StoreKillTest, FirstLaunchOnAFullDiskStillPlaysAndTheNextStartCompletesIt) {
    int faults = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("full from write " + std::to_string(n));
        ASSERT_LT(n, 500);
        TempDir folder(testing_support::FaultyStoresFolder());
        PlayerPrefs::Close();
        testing_support::InstallFaultyDisk();
        testing_support::ArmWriteFault(n, WriteFault::DiskFull);
        PlayerPrefs::Open(folder.path());
        UserProfileManager::WriteFirstLaunchValues();
        EXPECT_EQ(FirstLaunchState(), kLaunched) << "this run";
        PlayerPrefs::Close();
        bool full = testing_support::WritesSinceArmed() >= n;
        testing_support::RemoveFaultyDisk();
        PlayerPrefs::Open(folder.path());
        std::string left = FirstLaunchState();
        UserProfileManager::WriteFirstLaunchValues();
        EXPECT_EQ(FirstLaunchState(), kLaunched) << "the next start, from " << left;
        if (!full) break;
        ++faults;
    }
    EXPECT_GE(faults, 4);
}

TEST_F(StoreKillTest, BootKilledAtAnyWriteIsTakenWholeOrNotAtAll) {
    TempDir start(testing_support::FaultyStoresFolder());
    PlayerPrefs::Open(start.path());
    UserPrefs::Coins(10000);
    PlayerPrefs::Close();
    BoardManager::betCoins = 500;
    BoardManager::round = 0;
    LoadTable(); // its deal collects the boot, in each child
    int kills = KillAtEveryWrite(
        start.path(),
        [&] {
            for (int i = 0; i < 600 && UserPrefs::Coins() == 10000; ++i)
                Frames(1);
        },
        [](bool finished) {
            int coins = UserPrefs::Coins();
            EXPECT_TRUE(coins == 10000 || coins == 9500) << coins;
            if (finished) {
                EXPECT_EQ(coins, 9500);
            }
        });
    EXPECT_GE(kills, 2);
}

class SettledKillTest : public testing_support::HandTest {
protected:
    SettledKillTest() {
        engine::GameObject::Find("TableManagers")->GetComponent<SetupScene>()->spawnBots(2);
        Frames(1);
    }
    static std::string Progress(const std::string& id) {
        auto record = AchievementInterface::ReadRecord(id);
        return record ? std::to_string(record->progress) : "-";
    }
};

const char* const kTableIds[] = {"won10",  "won50",  "won100", "won150",
                                 "won200", "won250", "won500", "won1000"};

// The payout moves the balance, "games_won" and the eight table records: all or none.
TEST_F(SettledKillTest, PayoutKilledAtAnyWriteMovesTheBalanceAndItsCountersTogether) {
    TempDir start(testing_support::FaultyStoresFolder());
    PlayerPrefs::Open(start.path());
    UserPrefs::Coins(2000);
    UserPrefs::GamesWon(7);
    for (const char* id : kTableIds)
        AchievementInterface::WriteRecord(id, {0, false});
    PlayerPrefs::Close();
    User::score = {100};
    Bot::score = {0};
    BoardManager::betPoints = 100;
    BoardManager::betCoins = 500;
    BoardManager::round = 3;
    auto state = [] {
        std::string s = "coins=" + std::to_string(UserPrefs::Coins()) +
                        " won=" + std::to_string(UserPrefs::GamesWon()) + " records=";
        for (const char* id : kTableIds)
            s += Progress(id);
        return s;
    };
    const std::string before = "coins=2000 won=7 records=00000000",
                      after = "coins=3000 won=8 records=11111111";
    int kills = KillAtEveryWrite(
        start.path(), [] { ScoreBoard::instance->EndRound(); },
        [&](bool finished) {
            std::string s = state();
            EXPECT_TRUE(s == before || s == after) << s;
            if (finished) {
                EXPECT_EQ(s, after);
            }
        });
    EXPECT_GE(kills, 2);
}

// A round the user declared counts a game played, a game won and the "welcome" event.
TEST_F(SettledKillTest, RoundsCountersKilledAtAnyWriteMoveTogether) {
    TempDir start(testing_support::FaultyStoresFolder());
    PlayerPrefs::Open(start.path());
    UserPrefs::Coins(2000);
    UserPrefs::GamesPlayed(6);
    UserPrefs::GamesWon(7);
    AchievementInterface::WriteRecord("welcome", {2, false});
    PlayerPrefs::Close();
    Deal("3C 4C 5C 7H 8H 9H");
    BoardManager::instance->gameState = Enums::GameState::Gin;
    BoardManager::instance->knockPlayerId = user().playerID;
    auto state = [] {
        return "played=" + std::to_string(UserPrefs::GamesPlayed()) +
               " won=" + std::to_string(UserPrefs::GamesWon()) + " welcome=" + Progress("welcome");
    };
    int kills = KillAtEveryWrite(
        start.path(), [] { BoardManager::instance->CloseRound(); },
        [&](bool finished) {
            std::string s = state();
            EXPECT_TRUE(s == "played=6 won=7 welcome=2" || s == "played=7 won=8 welcome=3") << s;
            if (finished) {
                EXPECT_EQ(s, "played=7 won=8 welcome=3");
            }
        });
    EXPECT_GE(kills, 2);
}

} // namespace
