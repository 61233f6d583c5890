// The coin balance's float rules and the JSON save files.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/profile/StorageHandler.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "tests/support/EngineFixture.h"

using StorageUtilities::StorageHandler;

namespace {

// Checks the coin balance, the first-launch values and the JSON save files by writing through one
// call and reading back through another. Some cases go round the UserPrefs setter and put a raw
// float under "coin", which separates what the setter guards from what the getter guards. The
// save-file tests work in the application's data path, where a save's name gains ".bin".
class ProfileTest : public testing_support::EngineTest {};

TEST_F(ProfileTest, CoinsAreWholeAndNeverBelowZero) {
    UserPrefs::Coins(-300);
    EXPECT_EQ(UserPrefs::Coins(), 0);
    engine::PlayerPrefs::SetFloat("coin", 12.9f);
    EXPECT_EQ(UserPrefs::Coins(), 12);
    // The balance is stored as a float. 16777217 is 2^24 + 1, halfway between two floats, and
    // rounds to the even one, 16777216.
    UserPrefs::Coins(16777217); // above what a 32-bit float holds exactly
    EXPECT_EQ(UserPrefs::Coins(), 16777216);
    UserPrefs::Coins(2500);
    EXPECT_EQ(UserPrefs::Coins(), 2500);
}

// A damaged store may hold any float under "coin": each reads as a defined balance, the
// fraction dropped and what an int cannot hold saturated.
TEST_F(ProfileTest, CoinsReadFromAnyStoredFloat) {
    struct Case {
        float stored;
        int coins;
    };
    // Negative floats read back negative: the floor at zero belongs to the setter, while the
    // getter drops the fraction toward zero and saturates.
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 2147483647},
        {-std::numeric_limits<float>::infinity(), -2147483647 - 1},
        {3e9f, 2147483647},
        {9e18f, 2147483647},
        {2147483648.0f, 2147483647}, // 2^31, the first float past the largest int
        {2147483520.0f, 2147483520}, // the largest float below it
        {-3e9f, -2147483647 - 1},
        {-12.9f, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetFloat("coin", c.stored);
        EXPECT_EQ(UserPrefs::Coins(), c.coins);
    }
}

TEST_F(ProfileTest, FirstLaunchWritesItsValuesOnce) {
    UserProfileManager::WriteFirstLaunchValues();
    EXPECT_EQ(UserPrefs::Coins(), 10000);
    EXPECT_EQ(UserPrefs::UserName(), "Guest");
    EXPECT_EQ(UserPrefs::Sound(), 1);
    // A balance unlike the first-launch one, so a second write would show as 10000.
    UserPrefs::Coins(50);
    UserProfileManager::WriteFirstLaunchValues();
    EXPECT_EQ(UserPrefs::Coins(), 50);
}

TEST_F(ProfileTest, SaveFilesReplaceTheirWholeContent) {
    StorageHandler::SaveData(engine::Json::array({1, 2, 3}), "App_Data");
    EXPECT_TRUE(Logged("Creating new file"));
    // Fewer elements than the first save, so anything left of [1,2,3] would spoil the comparison
    // below.
    StorageHandler::SaveData(engine::Json::array({"x"}), "App_Data");
    EXPECT_TRUE(Logged("Writing in Existing file"));
    auto loaded = StorageHandler::LoadData("App_Data");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, engine::Json::array({"x"}));
    EXPECT_TRUE(std::filesystem::exists(engine::Application::dataPath() / "App_Data.bin"));
}

TEST_F(ProfileTest, LoadingSomethingElseThanAnArrayIsLoggedAndGivesNothing) {
    EXPECT_FALSE(StorageHandler::LoadData("Missing"));
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the load.
    std::ofstream(engine::Application::dataPath() / "Obj.bin") << R"({"a":1})";
    EXPECT_FALSE(StorageHandler::LoadData("Obj"));
    std::ofstream(engine::Application::dataPath() / "Bad.bin") << "not json";
    EXPECT_FALSE(StorageHandler::LoadData("Bad"));
    EXPECT_EQ(CountLogged("Excption : "), 2);
}

} // namespace
