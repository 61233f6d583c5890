// The table counts the events the daily quests ask for: rounds by mode, gins, knocks and
// undercuts the player wins, and tables won. Expected counts come from the autoplay report.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/autoplay/Autoplay.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/AchievementInterface.h"
#include "tests/support/GameFixture.h"

namespace {

using Mode = Enums::GameMode;

// The fixture adds nothing of its own; the suite only needs its name and what GameTest sets up.
class QuestEventsTest : public testing_support::GameTest {};

// Each mode plays two tables by autoplay from a fixed seed. The events are then counted a second
// time from the report and compared with the progress the game stored while it played.
TEST_F(QuestEventsTest, TheTableCountsEachQuestEventOnce) {
    const char* ids[] = {"questRound",    "questGin",      "questKnock",   "questUndercut",
                         "questOklahoma", "questStraight", "questTableWon"};
    for (Mode mode : {Mode::Classic, Mode::Straight, Mode::Oklahoma}) {
        SCOPED_TRACE(int(mode));
        // Without an empty store, the counts of the mode before would add to this one.
        engine::PlayerPrefs::DeleteAll();
        engine::Random::InitState(7);
        UserProfileManager::WriteFirstLaunchValues();
        for (const char* id : ids)
            AchievementInterface::WriteRecord(id, {0, false});
        Autoplay::Options options;
        options.tables = 2;
        options.seed = 7;
        options.mode = mode;
        // 36,000 frames, ten minutes a round at 60 frames a second.
        options.roundFrameLimit = 60 * 60 * 10;
        Autoplay play(options);
        PlayToTheEnd(play);
        ASSERT_FALSE(play.stuck());
        for (const std::string& note : play.notes())
            ADD_FAILURE() << note;

        std::map<std::string, int> expected;
        const engine::OrderedJson report = play.Report();
        for (const auto& table : report["tables"]) {
            if (table["winner"] == "user") ++expected["questTableWon"];
            for (const auto& round : table["rounds"]) {
                bool user = round["declarer"] == "user", undercut = round["undercut"].get<bool>();
                ++expected["questRound"];
                if (mode == Mode::Oklahoma) ++expected["questOklahoma"];
                if (mode == Mode::Straight) ++expected["questStraight"];
                // Any declaration other than "Knock" counts as a gin. An undercut is credited to
                // the user when the other side declared, so one round can raise at most one of
                // these three.
                if (user && round["declaration"] != "Knock") ++expected["questGin"];
                if (user && round["declaration"] == "Knock" && !undercut) ++expected["questKnock"];
                if (!user && undercut) ++expected["questUndercut"];
            }
        }
        // Guards against a report without rounds, where all the counts would agree at 0.
        ASSERT_GT(expected["questRound"], 0);
        for (const char* id : ids) {
            auto record = AchievementInterface::ReadRecord(id);
            ASSERT_TRUE(record) << id;
            // An id the report never raised reads as 0 from the map, so questOklahoma must stay at
            // 0 in a Classic run.
            EXPECT_EQ(record->progress, expected[id]) << id;
            EXPECT_FALSE(record->isClaimed) << id;
        }
    }
}

} // namespace
