// Content files and the calendar clock the daily rules read.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/WallClock.h"
#include "game/data/Assets.h"
#include "tests/support/GameFixture.h"

namespace {

// Checks that a content file is loaded by its name without the extension, and that a broken or
// missing one gives an empty result and a log line naming the file. A separate test sets the clock
// to chosen times and reads the date back as one number.
class AssetsTest : public testing_support::GameTest {};

TEST_F(AssetsTest, ReadsJsonAndNamesABrokenOrMissingFile) {
    Assets::SetFolder(data.path());
    std::ofstream(data.path() / "good.json") << R"({"items":[1,2]})";
    std::ofstream(data.path() / "bad.json") << "{\"items\":[1,";
    auto good = Assets::Load("good");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["items"][1], 2);
    EXPECT_FALSE(Assets::Load("bad"));
    EXPECT_TRUE(Logged("bad.json is not JSON"));
    EXPECT_FALSE(Assets::Load("missing"));
    EXPECT_TRUE(Logged("missing.json cannot be read"));
}

TEST(WallClock, TodayIsTheLocalDateOfTheSetTime) {
    std::tm t{};
    // Years count from 1900 and months from 0, so month 11 is December and the date reads 2026 *
    // 10000 + 12 * 100 + 24.
    t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 24, t.tm_hour = 12;
    engine::WallClock::Set(std::chrono::system_clock::from_time_t(std::mktime(&t)));
    EXPECT_EQ(engine::WallClock::Today(), 20261224);
    t.tm_mon = 0, t.tm_mday = 24, t.tm_year = 2027 - 1900; // the same day of a later month
    engine::WallClock::Set(std::chrono::system_clock::from_time_t(std::mktime(&t)));
    EXPECT_EQ(engine::WallClock::Today(), 20270124);
    // The set time is shared by the whole process and would otherwise reach later tests.
    engine::WallClock::Reset();
}

} // namespace
