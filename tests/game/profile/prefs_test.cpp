// The coin balance's float rules, how odd stored values read, the first launch and the JSON
// save files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/profile/Constants.h"
#include "game/profile/StorageHandler.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/table/BoardManager.h"
#include "game/ui/QuickPlay.h"
#include "tests/support/GameFixture.h"

using engine::PlayerPrefs;
using StorageUtilities::StorageHandler;
using Value = engine::PrefsStore::Value;

namespace {

class ProfileTest : public testing_support::GameTest {
protected:
    void Restart() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(data.path());
    }
    // Stores exactly `value` under `key`, whatever its type.
    static void Store(const std::string& key, const Value& value) {
        if (auto* i = std::get_if<int>(&value))
            PlayerPrefs::SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
            PlayerPrefs::SetFloat(key, *f);
        else
            PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
    static bool Same(const std::optional<Value>& a, const Value& b) {
        if (!a || a->index() != b.index()) return false;
        if (auto* f = std::get_if<float>(&b))
            return std::isnan(*f) ? std::isnan(std::get<float>(*a)) : *a == b;
        return *a == b;
    }
};

const float NaN = std::nanf("");
const float Inf = INFINITY;

TEST_F(ProfileTest, CoinsAreWholeAndNeverBelowZero) {
    UserPrefs::Coins(-300);
    EXPECT_EQ(UserPrefs::Coins(), 0);
    engine::PlayerPrefs::SetFloat("coin", 12.9f);
    EXPECT_EQ(UserPrefs::Coins(), 12);
    UserPrefs::Coins(16777217); // above what a 32-bit float holds exactly
    EXPECT_EQ(UserPrefs::Coins(), 16777216);
    UserPrefs::Coins(2500);
    EXPECT_EQ(UserPrefs::Coins(), 2500);
}

// A stored balance reads as a whole number of 0 to the largest balance kept, whatever the store
// holds; a value it cannot be is left stored as it is. Each odd reading is said once.
TEST_F(ProfileTest, StoredBalancesReadClampedOrAreLeftAsTheyAre) {
    enum Said { Quiet, Logged, Kept };
    struct Case {
        Value stored;
        int coins;
        Said said;
    } cases[] = {
        {NaN, 0, Logged},
        {Inf, 2147483520, Logged},
        {-Inf, 0, Logged},
        {3e9f, 2147483520, Logged},
        {-5.0f, 0, Logged},
        {9e18f, 2147483520, Logged},
        {2147483648.0f, 2147483520, Logged}, // 2^31, one float step above the largest kept
        {2147483520.0f, 2147483520, Quiet},
        {12.9f, 12, Quiet},
        {-0.5f, 0, Quiet},
        {50000, 50000, Logged},
        {-5, 0, Logged},
        {INT_MAX, 2147483520, Logged},
        {std::string("50000"), 50000, Logged},
        {std::string("+12.75"), 12, Logged},
        {std::string("-3"), 0, Logged},
        {std::string("123456789012345678901234567890"), 2147483520, Logged},
        {std::string("abc"), 0, Kept},
        {std::string(""), 0, Kept},
        {std::string("1e5"), 0, Kept},
        {std::string(" 5"), 0, Kept},
        {std::string("5."), 0, Kept},
        {std::string("0x10"), 0, Kept},
        {std::string("nan"), 0, Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        PlayerPrefs::DeleteAll();
        UserPrefs::ResetStatics();
        Store(Constants::coin, c.stored);
        log.clear();
        EXPECT_EQ(UserPrefs::Coins(), c.coins);
        EXPECT_EQ(UserPrefs::Coins(), c.coins);
        EXPECT_EQ(CountLogged("preference \"coin\" holds"), c.said == Quiet ? 0 : 1);
        EXPECT_EQ(CountLogged("left as it is"), c.said == Kept ? 1 : 0);
        UserPrefs::AddCoins(700);
        EXPECT_EQ(UserPrefs::Coins(), std::min<int64_t>(c.coins + 700LL, UserPrefs::kMaxCoins));
        Restart();
        if (c.said == Kept)
            EXPECT_TRUE(Same(PlayerPrefs::Get(Constants::coin), c.stored)) << "overwritten";
        else
            EXPECT_EQ(UserPrefs::Coins(), std::min<int64_t>(c.coins + 700LL, UserPrefs::kMaxCoins));
    }
}

// Balance arithmetic is 64-bit and the stored balance saturates, in both directions.
TEST_F(ProfileTest, BalanceSaturatesAtTheLargestKeptBalanceAndAtZero) {
    struct Case {
        int64_t start, change, after;
    } cases[] = {
        {2146000000, 3000000, 2147483520}, // a Rs 15 lakh boot won twice over
        {2147483520, 1, 2147483520},
        {2147483520, -2147483520, 0},
        {100, -101, 0},
        {100, INT64_MIN, 0},
        {100, INT64_MAX, 2147483520},
        {16777216, 1, 16777216}, // a float's step there is 2
        {16777216, 2, 16777218},
        {0, 10000, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " by " + std::to_string(c.change));
        UserPrefs::Coins(c.start);
        EXPECT_EQ(UserPrefs::AddCoins(c.change), c.after);
        EXPECT_EQ(UserPrefs::Coins(), c.after);
    }
    UserPrefs::Coins(INT64_MAX);
    EXPECT_EQ(UserPrefs::Coins(), 2147483520);
    UserPrefs::Coins(INT64_MIN);
    EXPECT_EQ(UserPrefs::Coins(), 0);
    EXPECT_FALSE(Logged("preference")) << "nothing odd was stored";
}

// A remembered target outside 10 to 250 reads clamped, for each mode, and quick play starts a
// table with it: a target of -5 would pay every table, one of 2^31 - 1 never end it.
TEST_F(ProfileTest, RememberedTargetsReadWithinTenToTwoHundredFifty) {
    enum Said { Quiet, Logged, Kept };
    struct Case {
        std::optional<Value> stored;
        int target;
        Said said;
    } cases[] = {
        {std::nullopt, 10, Quiet},
        {0, 10, Quiet}, // never chosen
        {-5, 10, Logged},
        {9, 10, Logged},
        {10, 10, Quiet},
        {137, 137, Quiet},
        {250, 250, Quiet},
        {251, 250, Logged},
        {INT_MAX, 250, Logged},
        {INT_MIN, 10, Logged},
        {100.0f, 100, Logged},
        {-5.0f, 10, Logged},
        {99.5f, 10, Kept},
        {NaN, 10, Kept},
        {std::string("120"), 120, Logged},
        {std::string("ten"), 10, Kept},
    };
    using Mode = Enums::GameMode;
    const std::pair<Mode, const std::string*> modes[] = {{Mode::Classic, &Constants::classic},
                                                         {Mode::Straight, &Constants::straight},
                                                         {Mode::Oklahoma, &Constants::oklahoma}};
    for (const Case& c : cases)
        for (auto [mode, key] : modes) {
            SCOPED_TRACE(*key + " holding " + (c.stored ? testing::PrintToString(*c.stored) : "nothing"));
            PlayerPrefs::DeleteAll();
            UserPrefs::ResetStatics();
            if (c.stored) Store(*key, *c.stored);
            log.clear();
            QuickPlay::SetupTable(mode);
            EXPECT_EQ(BoardManager::betPoints, c.target);
            EXPECT_EQ(CountLogged("preference \"" + *key + "\" holds"), c.said == Quiet ? 0 : 1);
            EXPECT_EQ(CountLogged("left as it is"), c.said == Kept ? 1 : 0);
        }
}

// Counters never read below 0 and stop at the largest int instead of wrapping round.
TEST_F(ProfileTest, CountersSaturateAndNeverReadBelowZero) {
    struct Case {
        const std::string& key;
        std::function<void()> count;
        Value stored;
        int before, after;
    } cases[] = {
        {Constants::gamesPlayed, UserPrefs::CountGamePlayed, INT_MAX, INT_MAX, INT_MAX},
        {Constants::gamesPlayed, UserPrefs::CountGamePlayed, INT_MAX - 1, INT_MAX - 1, INT_MAX},
        {Constants::gamesPlayed, UserPrefs::CountGamePlayed, 41.0f, 41, 42},
        {Constants::gamesPlayed, UserPrefs::CountGamePlayed, std::string("9"), 9, 10},
        {Constants::gamesWon, UserPrefs::CountGameWon, INT_MAX, INT_MAX, INT_MAX},
        {Constants::gamesWon, UserPrefs::CountGameWon, -3, 0, 1},
        {Constants::gamesWon, UserPrefs::CountGameWon, 3e9f, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " holding " + testing::PrintToString(c.stored));
        Store(c.key, c.stored);
        EXPECT_EQ(UserPrefs::ReadInt(c.key, 0), c.before);
        c.count();
        Restart();
        EXPECT_EQ(UserPrefs::ReadInt(c.key, 0), c.after);
    }
    UserPrefs::GamesWon(-3);
    EXPECT_EQ(UserPrefs::GamesWon(), 0);
    UserPrefs::GamesPlayed(INT_MAX);
    UserPrefs::CountGamePlayed();
    EXPECT_EQ(UserPrefs::GamesPlayed(), INT_MAX);
}

// Any key of another type than the game writes: read when it can mean one thing only,
// otherwise left stored as it is while this run uses the default and saves none of its own.
TEST_F(ProfileTest, OddlyTypedValuesAreReadWhenUnambiguousAndOtherwiseLeftAlone) {
    struct Accessor {
        std::function<std::string()> read;
        std::function<void()> write; // this run's change
    };
    std::map<std::string, Accessor> accessors = {
        {Constants::cardFace,
         {[] { return std::to_string(UserPrefs::CardFace()); }, [] { UserPrefs::CardFace(5); }}},
        {Constants::sound, {[] { return std::to_string(UserPrefs::Sound()); }, [] { UserPrefs::Sound(0); }}},
        {Constants::userName, {[] { return UserPrefs::UserName(); }, [] { UserPrefs::UserName("Bob"); }}},
        {Constants::language, {[] { return UserPrefs::Language(); }, [] { UserPrefs::Language("Hindi"); }}},
    };
    struct Case {
        const std::string& key;
        Value stored;
        std::string read;
        bool kept;
    } cases[] = {
        {Constants::cardFace, 2.0f, "2", false},
        {Constants::cardFace, std::string("3"), "3", false},
        {Constants::cardFace, std::string("-1"), "-1", false},
        {Constants::cardFace, 2.5f, "0", true},
        {Constants::cardFace, Inf, "0", true},
        {Constants::cardFace, std::string("three"), "0", true},
        {Constants::cardFace, std::string("99999999999"), "2147483647", false},
        {Constants::sound, 1.0f, "1", false},
        {Constants::sound, std::string("on"), "0", true},
        {Constants::userName, 5, "", true},
        {Constants::userName, 1.5f, "", true},
        {Constants::language, 1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " holding " + testing::PrintToString(c.stored));
        PlayerPrefs::DeleteAll();
        UserPrefs::ResetStatics();
        Store(c.key, c.stored);
        log.clear();
        EXPECT_EQ(accessors[c.key].read(), c.read);
        EXPECT_EQ(CountLogged("preference \"" + c.key + "\" holds"), 1)
            << "said once, what it holds and how it reads";
        accessors[c.key].write();
        Restart();
        EXPECT_EQ(Same(PlayerPrefs::Get(c.key), c.stored), c.kept)
            << "the stored value after this run's change";
    }
}

// The first launch writes what is missing, in one transaction with its flag, and replaces
// nothing: a store that holds a balance has been played, flag or no flag.
TEST_F(ProfileTest, FirstLaunchFillsWhatIsMissingAndNeverResetsABalance) {
    const std::string flag = "isFirstGameLaunch";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Value>> stored;
        std::string coins, userName;
        const char* said; // a fragment of the one line logged, or nothing
    } cases[] = {
        {"a fresh store", {}, "10000", "Guest", nullptr},
        {"the flag alone, as an older build cut short left it",
         {{flag, 1}},
         "10000",
         "Guest",
         "lacks the first-launch values"},
        {"a balance without the flag",
         {{Constants::coin, 2500.0f}, {Constants::userName, std::string("Ann")}},
         "2500",
         "Ann",
         "taken as launched"},
        {"a balance of 0 without the flag", {{Constants::coin, 0.0f}}, "0", "Guest", "taken as launched"},
        {"an unreadable balance without the flag",
         {{Constants::coin, std::string("lots")}},
         "lots",
         "Guest",
         "taken as launched"},
        {"other values without the flag",
         {{Constants::sound, 0}},
         "10000",
         "Guest",
         "already stored are kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        UserPrefs::ResetStatics();
        for (auto& [key, value] : c.stored)
            Store(key, value);
        log.clear();
        UserProfileManager::WriteFirstLaunchValues();
        Restart();
        auto coin = PlayerPrefs::Get(Constants::coin);
        ASSERT_TRUE(coin);
        std::string coins =
            coin->index() == 2 ? std::get<std::string>(*coin) : std::to_string(UserPrefs::Coins());
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(UserPrefs::UserName(), c.userName);
        EXPECT_EQ(PlayerPrefs::GetInt(flag), 1);
        for (const std::string* key : {&Constants::background, &Constants::sound, &Constants::notification,
                                       &Constants::classic, &Constants::straight, &Constants::oklahoma})
            EXPECT_TRUE(PlayerPrefs::HasKey(*key)) << *key;
        if (c.said) {
            EXPECT_EQ(CountLogged(c.said), 1);
        } else {
            EXPECT_TRUE(log.empty()) << log[0].text;
        }
        log.clear();
        UserProfileManager::WriteFirstLaunchValues();
        EXPECT_TRUE(log.empty()) << "the next start has nothing to do: " << log[0].text;
    }
}

TEST_F(ProfileTest, FirstLaunchWritesItsValuesOnce) {
    UserProfileManager::WriteFirstLaunchValues();
    EXPECT_EQ(UserPrefs::Coins(), 10000);
    EXPECT_EQ(UserPrefs::UserName(), "Guest");
    EXPECT_EQ(UserPrefs::Sound(), 1);
    UserPrefs::Coins(50);
    UserProfileManager::WriteFirstLaunchValues();
    EXPECT_EQ(UserPrefs::Coins(), 50);
}

TEST_F(ProfileTest, SaveFilesReplaceTheirWholeContent) {
    StorageHandler::SaveData(engine::Json::array({1, 2, 3}), "App_Data");
    EXPECT_TRUE(Logged("Creating new file"));
    StorageHandler::SaveData(engine::Json::array({"x"}), "App_Data");
    EXPECT_TRUE(Logged("Writing in Existing file"));
    auto loaded = StorageHandler::LoadData("App_Data");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, engine::Json::array({"x"}));
    EXPECT_TRUE(std::filesystem::exists(engine::Application::dataPath() / "App_Data.bin"));
}

TEST_F(ProfileTest, LoadingSomethingElseThanAnArrayIsLoggedAndGivesNothing) {
    EXPECT_FALSE(StorageHandler::LoadData("Missing"));
    std::ofstream(engine::Application::dataPath() / "Obj.bin") << R"({"a":1})";
    EXPECT_FALSE(StorageHandler::LoadData("Obj"));
    std::ofstream(engine::Application::dataPath() / "Bad.bin") << "not json";
    EXPECT_FALSE(StorageHandler::LoadData("Bad"));
    EXPECT_EQ(CountLogged("Excption : "), 2);
}

} // namespace
