// The progress record of an achievement or a quest, as the preference store keeps it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "game/rewards/AchievementInterface.h"
#include "tests/support/EngineFixture.h"

namespace {

class AchievementTest : public testing_support::EngineTest {};

// The record is text under the id: {"progress":"N","isClaimed":"True|False"}. A broken one is
// left as it is and said once in the log, so a bad save never stops the table.
TEST_F(AchievementTest, EventsMoveTheRecordAndLeaveABrokenOneAlone) {
    using Prefs = engine::PlayerPrefs;
    struct Case {
        bool up; // Increment, else Decrement
        std::optional<std::string> before, after;
        int logLines;
    };
    const std::string broken[] = {
        "not json",
        R"({"progress":"three","isClaimed":"False"})",
        R"({"progress":"3x","isClaimed":"False"})",
        R"({"progress":3,"isClaimed":"False"})",
        R"({"progress":"3"})",
        R"({"progress":"2147483648","isClaimed":"False"})", // more than this build counts
    };
    std::vector<Case> cases = {
        {true, std::nullopt, std::nullopt, 0}, // never set up: not counted
        {true, R"({"progress":"3","isClaimed":"False"})", R"({"progress":"4","isClaimed":"False"})", 0},
        {true, R"({"progress":"7","isClaimed":"True"})", R"({"progress":"8","isClaimed":"True"})", 0},
        {false, std::nullopt, std::nullopt, 0},
        // The daily reset: ten off, never below 0, and the reward may be claimed again.
        {false, R"({"progress":"5","isClaimed":"True"})", R"({"progress":"0","isClaimed":"False"})", 0},
        {false, R"({"progress":"12","isClaimed":"True"})", R"({"progress":"2","isClaimed":"False"})", 0},
        {false, R"({"progress":"10","isClaimed":"False"})", R"({"progress":"0","isClaimed":"False"})", 0},
        // A count stops at the largest int; one below 0 reads as 0, said in the log.
        {true, R"({"progress":"2147483647","isClaimed":"False"})",
         R"({"progress":"2147483647","isClaimed":"False"})", 0},
        {true, R"({"progress":"2147483646","isClaimed":"True"})",
         R"({"progress":"2147483647","isClaimed":"True"})", 0},
        {true, R"({"progress":"-5","isClaimed":"False"})", R"({"progress":"1","isClaimed":"False"})", 1},
        {false, R"({"progress":"-5","isClaimed":"True"})", R"({"progress":"0","isClaimed":"False"})", 1},
        {false, R"({"progress":"-2147483648","isClaimed":"True"})", R"({"progress":"0","isClaimed":"False"})",
         1},
        {false, R"({"progress":"2147483647","isClaimed":"False"})",
         R"({"progress":"2147483637","isClaimed":"False"})", 0},
    };
    for (auto& b : broken) {
        cases.push_back({true, b, b, 1});
        cases.push_back({false, b, b, 1});
    }
    const std::string neighbour = R"({"progress":"3","isClaimed":"False"})";
    for (const Case& c : cases) {
        SCOPED_TRACE((c.up ? "Increment on " : "Decrement on ") + c.before.value_or("no record"));
        Prefs::DeleteAll();
        if (c.before) Prefs::SetString("won10", *c.before);
        Prefs::SetString("won50", neighbour);
        size_t logged = log.size();
        if (c.up)
            AchievementInterface::Increment("won10");
        else
            AchievementInterface::Decrement("won10");
        std::optional<std::string> after;
        if (Prefs::HasKey("won10")) after = Prefs::GetString("won10");
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(Prefs::GetString("won50"), neighbour) << "another id's record";
        ASSERT_EQ(log.size() - logged, size_t(c.logLines));
        if (c.logLines) {
            EXPECT_NE(log.back().text.find("won10"), std::string::npos) << log.back().text;
        }
    }
}

} // namespace
