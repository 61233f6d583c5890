// The achievements and daily quests panels over the main menu: rows set up from their records,
// claims, the quest day and the content files they read.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Assets.h"
#include "game/profile/UserPrefs.h"
#include "game/rewards/AchievemetItem.h"
#include "game/rewards/DailyQuest.h"
#include "game/scenes/AchievementsPanel.h"
#include "game/scenes/QuestsPanel.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LayoutCheck.h"

using engine::PlayerPrefs;

namespace {

// Builds the stored text of one record by hand, because the tests compare PlayerPrefs strings
// character for character. Both values are quoted, the number too: Record(10, "True") gives
// {"progress":"10","isClaimed":"True"}. The flag goes in unescaped, so it must not hold quotes or
// backslashes.
std::string Record(int progress, const char* claimed) {
    return std::string(R"({"progress":")") + std::to_string(progress) + R"(","isClaimed":")" + claimed +
           "\"}";
}

// Turns a calendar date into the time the game's clock reports. The time is local, as mktime reads
// it, and noon keeps the date well clear of midnight on either side.
void SetDate(int year, int month, int day) {
    std::tm t{};
    // tm counts years from 1900 and months from zero, so 2026-12-24 becomes 126, 11, 24.
    t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_hour = 12;
    // A negative value lets mktime work out daylight saving for that date; a fixed 0 or 1 could
    // shift the hour.
    t.tm_isdst = -1;
    engine::WallClock::Set(std::chrono::system_clock::from_time_t(std::mktime(&t)));
}

// Fixture for both panels. A test usually writes its records first, then loads the menu, opens the
// panel and reads the rows. Some quest checks come before the opening, because the quest day is
// already judged while the menu starts.
class RewardsPanelTest : public testing_support::GameTest {
protected:
    // The date is pinned before a test body runs, so each test starts on 2026-12-24 unless it sets
    // another day itself.
    RewardsPanelTest() { SetDate(2026, 12, 24); }
    // The clock is set through static calls and outlives the fixture, so it has to be put back or
    // the pinned date would reach later tests.
    ~RewardsPanelTest() override { engine::WallClock::Reset(); }

    // The main menu and its panel that `build` makes, still closed.
    engine::GameObject& LoadMenuWith(engine::GameObject& (*build)(engine::Transform&)) {
        // Loads the whole menu scene and looks the panel up under its Canvas. The `build` pointer
        // is never called here: it only tells which of the two panels is wanted, so a third
        // builder would be taken for the achievements.
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        Frames(2);
        const char* name = build == scenes::BuildQuestsPanel ? "Quests" : "Achievements";
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        engine::Transform* found = canvas ? canvas->transform().Find(name) : nullptr;
        // A reference must be returned, so there is nothing to hand back when the panel is
        // missing. The exception ends the test, and gtest reports it as a failure.
        if (!found) throw std::runtime_error(std::string("the menu has no panel ") + name);
        engine::GameObject* panel = &found->gameObject();
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and compile only
        // in functions returning void.
        EXPECT_FALSE(panel->activeSelf()) << "built closed";
        return *panel;
    }
    // Shows the panel and runs a frame, so the rows are read only after the panel has had its turn
    // to set them up.
    void Open(engine::GameObject& panel) {
        panel.SetActive(true);
        Frames(1);
    }
    void Close(engine::GameObject& panel) {
        panel.SetActive(false);
        Frames(1);
    }
    // The rows shown, top first.
    static std::vector<AchievemetItem*> Rows(engine::GameObject& panel) {
        // Gathers the rows in the order of the children of Content, which is what the order checks
        // rely on. A panel without a board or without Content gives an empty list, the same result
        // as a panel that shows no rows.
        std::vector<AchievemetItem*> out;
        auto* board = panel.GetComponent<AchievementInterface>();
        if (!board || !board->Content) return out;
        for (int i = 0; i < board->Content->childCount(); ++i) {
            engine::GameObject& row = board->Content->GetChild(i)->gameObject();
            // Hidden children are skipped, so the size of the result is the number of rows on
            // show.
            if (row.activeSelf())
                if (auto* item = row.GetComponent<AchievemetItem>()) out.push_back(item);
        }
        return out;
    }
    // Gives the first shown row with this id, or null if there is none, so callers assert on it
    // before use. Events can make the panel rebuild, so the tests ask for the row again after a
    // frame and don't keep the old pointer.
    static AchievemetItem* Row(engine::GameObject& panel, const std::string& nameId) {
        for (AchievemetItem* item : Rows(panel))
            if (item->nameId == nameId) return item;
        return nullptr;
    }
    // Needs a row whose claim object carries a Button; the pointer is followed without a check.
    static engine::Button& ClaimButton(AchievemetItem& row) {
        return *row.claim->GetComponent<engine::Button>();
    }
    static std::string Caption(AchievemetItem& row) {
        return row.claim->GetComponentInChildren<engine::Text>()->text;
    }
    // Makes the test's own data folder the source of content and writes one JSON file there. Call
    // it before LoadMenuWith, since the menu reads its content while loading. The unnamed stream
    // is destroyed at the end of its statement, which flushes and closes the file before anyone
    // reads it.
    void WriteAsset(const std::string& name, const std::string& text) {
        Assets::SetFolder(data.path());
        std::ofstream(data.path() / (name + ".json")) << text;
    }
};

// --- Achievements -------------------------------------------------------------------------

TEST_F(RewardsPanelTest, TheFirstOpeningCreatesEveryRecordFreshAndShowsZeroCounts) {
    engine::GameObject& panel = LoadMenuWith(scenes::BuildAchievementsPanel);
    Open(panel);
    // The ids the program counts, each with its row.
    const std::vector<std::string> counted = {"welcome", "won10",  "won50",      "won100",
                                              "won150",  "won200", "won250",     "won500",
                                              "won1000", "Spiner", "dailyVideo", "video100"};
    std::vector<AchievemetItem*> rows = Rows(panel);
    // Fatal on purpose: the loop below indexes rows by the position of each id, so the sizes have
    // to match first.
    ASSERT_EQ(rows.size(), counted.size());
    for (size_t i = 0; i < counted.size(); ++i) {
        SCOPED_TRACE(counted[i]);
        EXPECT_EQ(rows[i]->nameId, counted[i]);
        // The text is spelled out here and not made with Record, so the stored format is also
        // pinned independently of that helper.
        EXPECT_EQ(PlayerPrefs::GetString(counted[i]), R"({"progress":"0","isClaimed":"False"})");
        // Two different things are called condition: on the row it is the text widget, on the
        // row's achievement it is the number to reach.
        EXPECT_EQ(rows[i]->condition->text, "0/" + std::to_string(rows[i]->achivemet->condition));
        EXPECT_FALSE(ClaimButton(*rows[i]).interactable());
        EXPECT_EQ(Caption(*rows[i]), "Claim");
    }
    EXPECT_EQ(CountLogged("the content file"), 0);
}

TEST_F(RewardsPanelTest, TenEventsMakeTheClaimReadyAndTheClaimPaysOnce) {
    engine::GameObject& panel = LoadMenuWith(scenes::BuildAchievementsPanel);
    Open(panel);
    AchievemetItem* row = Row(panel, "won10");
    ASSERT_TRUE(row);
    const int reward = row->achivemet->reward;
    // The nine events and the tenth below make sense only for a condition of ten, so a change in
    // the content file stops the test here.
    ASSERT_EQ(row->achivemet->condition, 10);
    // Nine events stop one short of the condition, the last count at which the claim must still be
    // refused.
    for (int i = 0; i < 9; ++i)
        AchievementInterface::Increment("won10");
    Frames(1);
    row = Row(panel, "won10");
    EXPECT_EQ(row->condition->text, "9/10");
    EXPECT_FALSE(ClaimButton(*row).interactable());
    row->claimAchivement(); // not done yet: nothing
    AchievementInterface::Increment("won10");
    Frames(1);
    row = Row(panel, "won10");
    EXPECT_EQ(row->condition->text, "10/10");
    EXPECT_TRUE(ClaimButton(*row).interactable());

    // The balance is compared with what it was just before the claim, so the test doesn't depend
    // on how many coins a fresh profile holds.
    const int before = UserPrefs::Coins();
    ClaimButton(*row).onClick.Invoke();
    EXPECT_EQ(UserPrefs::Coins(), before + reward);
    EXPECT_EQ(PlayerPrefs::GetString("won10"), Record(10, "True"));
    EXPECT_EQ(Caption(*row), "Claimed");
    EXPECT_FALSE(ClaimButton(*row).interactable());
    EXPECT_TRUE(MenuBehavior::instance()->CoinExplosion->activeSelf()) << "the coin burst";

    // A second call, and later events, never pay again.
    row->claimAchivement();
    // The button is no longer interactable here, yet its handler is invoked anyway: the refusal
    // has to come from the claim itself and not only from the disabled button.
    ClaimButton(*row).onClick.Invoke();
    // Events after the claim must neither raise the count past 10 nor clear the flag, or the
    // reward could be collected again.
    for (int i = 0; i < 3; ++i)
        AchievementInterface::Increment("won10");
    Frames(1);
    row = Row(panel, "won10");
    row->claimAchivement();
    EXPECT_EQ(UserPrefs::Coins(), before + reward);
    EXPECT_EQ(Caption(*row), "Claimed");
    EXPECT_EQ(PlayerPrefs::GetString("won10"), Record(10, "True"));
}

TEST_F(RewardsPanelTest, AStaleRowNeverPaysForARecordClaimedSince) {
    engine::GameObject& panel = LoadMenuWith(scenes::BuildAchievementsPanel);
    // Written after the menu has loaded but before the panel opens. The ready button below
    // therefore shows that opening takes up the record as it is then stored.
    PlayerPrefs::SetString("welcome", Record(1, "False"));
    Open(panel);
    AchievemetItem* row = Row(panel, "welcome");
    ASSERT_TRUE(row && ClaimButton(*row).interactable());
    // Claimed behind the row's back (another row of the same id, an earlier crash's replay).
    PlayerPrefs::SetString("welcome", Record(1, "True"));
    const int before = UserPrefs::Coins();
    // The row was set up as ready, so it pays nothing only if the claim looks at the stored record
    // again. The caption must catch up with that record as well.
    row->claimAchivement();
    EXPECT_EQ(UserPrefs::Coins(), before);
    EXPECT_EQ(Caption(*row), "Claimed");
}

TEST_F(RewardsPanelTest, ACountAboveTheConditionShowsTheConditionAndIsCappedAtSetUp) {
    // `stored` is the record before the menu loads, `shown` the count on the row and `after` the
    // record once the panel has opened.
    struct Case {
        std::string stored, shown, after;
        bool ready;
    };
    // With a condition of 10, a stored 12 is shown as 10/10 and written back as 10. The second
    // case is the largest 32-bit int, where adding even one would overflow. The claim flag
    // survives the capping, so a claimed 12 becomes a claimed 10 and its button stays off.
    const std::vector<Case> cases = {
        {Record(12, "False"), "10/10", Record(10, "False"), true},
        {Record(2147483647, "False"), "10/10", Record(10, "False"), true},
        {Record(3, "False"), "3/10", Record(3, "False"), false},
        {Record(12, "True"), "10/10", Record(10, "True"), false},
        // Claimed below the condition: the count as stored.
        {Record(4, "True"), "4/10", Record(4, "True"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The cases share one store, so each begins by clearing what the case before it left.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("won10", c.stored);
        engine::GameObject& panel = LoadMenuWith(scenes::BuildAchievementsPanel);
        Open(panel);
        AchievemetItem* row = Row(panel, "won10");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->condition->text, c.shown);
        EXPECT_EQ(PlayerPrefs::GetString("won10"), c.after);
        EXPECT_EQ(ClaimButton(*row).interactable(), c.ready);
    }
}

TEST_F(RewardsPanelTest, TwelveEventsOnAnOpenPanelShowTenOfTen) {
    engine::GameObject& panel = LoadMenuWith(scenes::BuildAchievementsPanel);
    Open(panel);
    Close(panel); // a closed panel still rebuilds, so it opens up to date
    // The events arrive with the panel closed and no frame between them, so all twelve have to be
    // counted without the panel's help. Two go past the condition, and both the row and the record
    // must end at 10.
    for (int i = 0; i < 12; ++i)
        AchievementInterface::Increment("Spiner");
    Open(panel);
    AchievemetItem* row = Row(panel, "Spiner");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->condition->text, "10/10");
    EXPECT_EQ(PlayerPrefs::GetString("Spiner"), Record(10, "False"));
}

TEST_F(RewardsPanelTest, AnyClaimFlagButFalseCountsAsClaimed) {
    // Only the exact text False leaves a reward open. Even the lower-case and upper-case spellings
    // count as claimed, so a damaged flag can cost a reward but never pay one twice.
    for (const char* flag : {"True", "false", "", "FALSE", "yes"}) {
        SCOPED_TRACE(flag);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("welcome", Record(1, flag));
        engine::GameObject& panel = LoadMenuWith(scenes::BuildAchievementsPanel);
        Open(panel);
        AchievemetItem* row = Row(panel, "welcome");
        ASSERT_TRUE(row);
        EXPECT_EQ(Caption(*row), "Claimed");
        EXPECT_FALSE(ClaimButton(*row).interactable());
        const int before = UserPrefs::Coins();
        row->claimAchivement();
        EXPECT_EQ(UserPrefs::Coins(), before);
    }
}

TEST_F(RewardsPanelTest, ABrokenRecordIsLoggedAndLeftAsStored) {
    // Each text fails in its own way: no JSON at all, a count in words, a count too large for a
    // 32-bit int, a missing claim flag, and JSON that is an array and not an object.
    const std::vector<std::string> broken = {
        "not json",
        R"({"progress":"three","isClaimed":"False"})",
        R"({"progress":"99999999999","isClaimed":"False"})", // a huge count
        R"({"progress":"3"})",
        R"([1,2])",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("won50", text);
        // A sound record beside the broken one, to show that one bad entry doesn't stop the rows
        // after or before it from being set up.
        PlayerPrefs::SetString("welcome", Record(1, "False"));
        engine::GameObject& panel = LoadMenuWith(scenes::BuildAchievementsPanel);
        // Marks the end of the log before opening, so only messages written by the opening itself
        // are searched for the id.
        size_t logged = log.size();
        Open(panel);
        // The broken text must stay exactly as it was; replacing it with a fresh record would wipe
        // out whatever progress it still holds.
        EXPECT_EQ(PlayerPrefs::GetString("won50"), text);
        bool named = false;
        for (size_t i = logged; i < log.size(); ++i)
            named |= log[i].text.find("won50") != std::string::npos;
        EXPECT_TRUE(named);
        AchievemetItem* row = Row(panel, "won50");
        ASSERT_TRUE(row);
        EXPECT_FALSE(ClaimButton(*row).interactable());
        // The others work.
        AchievemetItem* welcome = Row(panel, "welcome");
        ASSERT_TRUE(welcome);
        EXPECT_TRUE(ClaimButton(*welcome).interactable());
        // The broken record keeps its row, only without a claim, so the panel still shows all
        // twelve.
        EXPECT_EQ(Rows(panel).size(), 12u);
    }
}

TEST_F(RewardsPanelTest, CloseTogglesThePanel) {
    engine::GameObject& panel = LoadMenuWith(scenes::BuildAchievementsPanel);
    Open(panel);
    auto* board = panel.GetComponent<AchievementInterface>();
    board->OnClose();
    EXPECT_FALSE(panel.activeSelf());
    // Called on the component while its panel is inactive: the same method that hid the panel
    // shows it again.
    board->OnClose();
    EXPECT_TRUE(panel.activeSelf());
}

// --- Daily quests --------------------------------------------------------------------------

TEST_F(RewardsPanelTest, TheFirstStartEverDrawsThreeDistinctQuestsAndStoresThem) {
    // The pool is read with the game's own loader, so the stored positions can be turned into ids
    // without repeating the content here.
    auto pool = AchievementSystem::LoadList("quests", "quests", 3);
    ASSERT_TRUE(pool);
    // A stage other than zero, so that the reset to 0 checked below is a visible change.
    PlayerPrefs::SetInt("lastTimerCollect", 4);
    engine::GameObject& panel = LoadMenuWith(scenes::BuildQuestsPanel);
    auto* quests = panel.GetComponent<DailyQuest>();
    ASSERT_TRUE(quests);
    EXPECT_TRUE(quests->isNewDay) << "seen as the menu starts";
    Open(panel);
    // The day is stored as one number, year * 10000 + month * 100 + day: 20260000 + 1200 + 24 =
    // 20261224.
    EXPECT_EQ(PlayerPrefs::GetInt("LastDayQuest"), 20261224);
    // The default of -1 tells a missing key from a stored 0, so the stage must really have been
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt("lastTimerCollect", -1), 0)
        << "the chest starts the day at its first stage";
    std::string stored = PlayerPrefs::GetString("QuestList");
    std::vector<int> positions;
    // Splits the list at its commas. For "5,0,3" `at` goes 0, 2, 4 and then 6, past the size of 5,
    // which ends the loop. An empty piece, as after a trailing comma, makes stoi throw and so
    // fails the test.
    for (size_t at = 0; at <= stored.size();) {
        size_t end = std::min(stored.find(',', at), stored.size());
        positions.push_back(std::stoi(stored.substr(at, end - at)));
        at = end + 1;
    }
    ASSERT_EQ(positions.size(), 3u) << stored;
    // A set drops duplicates, so three different positions are needed to keep its size at 3.
    EXPECT_EQ(std::set<int>(positions.begin(), positions.end()).size(), 3u) << stored;
    std::vector<AchievemetItem*> rows = Rows(panel);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Guards the index on the next line. The cast turns a negative position into a huge one,
        // so this check catches that too.
        ASSERT_LT(size_t(positions[i]), pool->size());
        EXPECT_EQ(rows[i]->nameId, (*pool)[size_t(positions[i])].nameId);
        EXPECT_EQ(PlayerPrefs::GetString(rows[i]->nameId), Record(0, "False"));
    }
}

TEST_F(RewardsPanelTest, StartsOnOneDayShowTheSameQuestsInTheSameOrder) {
    PlayerPrefs::SetInt("LastDayQuest", 20261224);
    // Deliberately not in rising order, so rows sorted by position would fail the comparisons
    // below.
    PlayerPrefs::SetString("QuestList", "5,0,3");
    PlayerPrefs::SetInt("lastTimerCollect", 2);
    auto pool = AchievementSystem::LoadList("quests", "quests", 3);
    // Position 5 is used below, so the pool needs at least six quests.
    ASSERT_TRUE(pool && pool->size() > 5);
    // The store isn't cleared between the two starts, so the second one has to live with whatever
    // the first start and its openings left behind.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        engine::GameObject& panel = LoadMenuWith(scenes::BuildQuestsPanel);
        for (int opening = 0; opening < 2; ++opening) {
            Open(panel);
            EXPECT_FALSE(panel.GetComponent<DailyQuest>()->isNewDay);
            std::vector<AchievemetItem*> rows = Rows(panel);
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_EQ(rows[0]->nameId, (*pool)[5].nameId);
            EXPECT_EQ(rows[1]->nameId, (*pool)[0].nameId);
            EXPECT_EQ(rows[2]->nameId, (*pool)[3].nameId);
            Close(panel);
        }
    }
    EXPECT_EQ(PlayerPrefs::GetString("QuestList"), "5,0,3");
    EXPECT_EQ(PlayerPrefs::GetInt("lastTimerCollect"), 2) << "the same day leaves the chest alone";
}

TEST_F(RewardsPanelTest, TheDayTestComparesTheWholeDate) {
    // One stored day and whether today must count as a new one against it.
    struct Case {
        int stored; // "LastDayQuest"; 0: absent
        bool newDay;
    };
    // Today is 2026-12-24.
    const std::vector<Case> cases = {
        {0, true},        {20261224, false}, {20261124, true}, // the same day of the month before
        {20251224, true}, {20261223, true},  {24, true},       // an old day of the month, even today's
        {23, true},       {1, true},         {31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::DeleteAll();
        // Zero stands for no stored day, so the key is left out and not written as 0.
        if (c.stored) PlayerPrefs::SetInt("LastDayQuest", c.stored);
        PlayerPrefs::SetString("QuestList", "0,1,2");
        PlayerPrefs::SetInt("lastTimerCollect", 3);
        engine::GameObject& panel = LoadMenuWith(scenes::BuildQuestsPanel);
        EXPECT_EQ(panel.GetComponent<DailyQuest>()->isNewDay, c.newDay) << "seen as the menu starts";
        Open(panel);
        EXPECT_EQ(PlayerPrefs::GetInt("LastDayQuest"), 20261224);
        // The chest stage goes back to 0 only on a new day; on the same day the stored 3 has to
        // survive the opening.
        EXPECT_EQ(PlayerPrefs::GetInt("lastTimerCollect"), c.newDay ? 0 : 3);
        EXPECT_EQ(Rows(panel).size(), 3u);
    }
}

TEST_F(RewardsPanelTest, TheNewDayTakesTenOffEveryQuestAndClearsItsClaim) {
    // A small pool of its own fixes the ids and conditions the sums below need. It holds four
    // quests while three are drawn, so the quest left out must have its record changed as well.
    WriteAsset("quests", R"({"quests":[
        {"nameId":"qa","name":"a","description":"a","reward":10,"condition":20},
        {"nameId":"qb","name":"b","description":"b","reward":10,"condition":10},
        {"nameId":"qc","name":"c","description":"c","reward":10,"condition":5},
        {"nameId":"qd","name":"d","description":"d","reward":10,"condition":30}]})");
    PlayerPrefs::SetInt("LastDayQuest", 20261223);
    PlayerPrefs::SetString("qa", Record(14, "False"));
    PlayerPrefs::SetString("qb", Record(10, "True")); // claimed yesterday
    PlayerPrefs::SetString("qc", Record(7, "True"));
    PlayerPrefs::SetString("qd", Record(25, "False"));
    engine::GameObject& panel = LoadMenuWith(scenes::BuildQuestsPanel);
    Open(panel);
    // Ten is taken off and the result stops at zero: 14 gives 4, 10 gives 0, 7 gives 0 and not -3,
    // 25 gives 15. The claims on qb and qc are cleared along with it.
    EXPECT_EQ(PlayerPrefs::GetString("qa"), Record(4, "False"));
    EXPECT_EQ(PlayerPrefs::GetString("qb"), Record(0, "False"));
    EXPECT_EQ(PlayerPrefs::GetString("qc"), Record(0, "False"));
    EXPECT_EQ(PlayerPrefs::GetString("qd"), Record(15, "False"));
    // No reduced count reaches its condition (4 of 20, 0 of 10, 0 of 5, 15 of 30), so no button
    // may be ready, whichever three were drawn.
    for (AchievemetItem* row : Rows(panel))
        EXPECT_FALSE(ClaimButton(*row).interactable()) << row->nameId;

    // The next day again, one month later on the same date.
    Close(panel);
    // The clock moves while the menu stays loaded, so the opening itself has to notice the new
    // day. Thirty days have passed since the last one, yet qd loses ten only once, from 15 to 5.
    SetDate(2027, 1, 23);
    Open(panel);
    EXPECT_TRUE(panel.GetComponent<DailyQuest>()->isNewDay);
    EXPECT_EQ(PlayerPrefs::GetString("qd"), Record(5, "False"));
    EXPECT_EQ(PlayerPrefs::GetInt("LastDayQuest"), 20270123);
}

TEST_F(RewardsPanelTest, AQuestEventCountsOnItsRowAndItsClaimPaysOnce) {
    PlayerPrefs::SetInt("LastDayQuest", 20261224);
    auto pool = AchievementSystem::LoadList("quests", "quests", 3);
    ASSERT_TRUE(pool);
    // Together with today's date stored above, this fixes which quests are shown: no new draw, and
    // row i is the quest at position i of the pool.
    PlayerPrefs::SetString("QuestList", "0,1,2");
    engine::GameObject& panel = LoadMenuWith(scenes::BuildQuestsPanel);
    Open(panel);
    const AchievementSystem::Achievement& quest = (*pool)[1];
    // Exactly as many events as the quest asks for, so the test follows the content file if that
    // number changes.
    for (int i = 0; i < quest.condition; ++i)
        AchievementInterface::Increment(quest.nameId);
    Frames(1);
    AchievemetItem* row = Rows(panel)[1];
    EXPECT_EQ(row->condition->text, std::to_string(quest.condition) + "/" + std::to_string(quest.condition));
    const int before = UserPrefs::Coins();
    // Pressed twice in a row with no frame between, so the first claim must already have been
    // recorded when the second one runs.
    ClaimButton(*row).onClick.Invoke();
    ClaimButton(*row).onClick.Invoke();
    EXPECT_EQ(UserPrefs::Coins(), before + quest.reward);
    EXPECT_EQ(PlayerPrefs::GetString(quest.nameId), Record(quest.condition, "True"));
}

TEST_F(RewardsPanelTest, ABrokenStoredQuestListShowsNoQuestsAndIsKept) {
    // Lists with words, too few positions, positions outside the pool, or text after a number. The
    // last one has the right shape, so it is refused only as long as the real pool has no position
    // 7; adding quests to the content can break this case.
    for (const char* stored : {"x,,3", "1,2", "0,1,99", "-1,0,1", "", "0,1,2x", "7,1,2"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::DeleteAll();
        // Today's date keeps the stored list in use; on a new day a fresh draw would replace it
        // and the broken text would never be read.
        PlayerPrefs::SetInt("LastDayQuest", 20261224);
        PlayerPrefs::SetString("QuestList", stored);
        engine::GameObject& panel = LoadMenuWith(scenes::BuildQuestsPanel);
        // Counted after the menu has loaded, so the check below asks for exactly one warning from
        // the opening.
        int warned = CountLogged("does not name three quests");
        Open(panel);
        EXPECT_EQ(CountLogged("does not name three quests"), warned + 1);
        EXPECT_TRUE(Rows(panel).empty());
        EXPECT_EQ(PlayerPrefs::GetString("QuestList"), stored);
    }
}

// --- Content files -------------------------------------------------------------------------

TEST_F(RewardsPanelTest, TheRealContentFilesReadAndQuestsNeverShareAnAchievementsId) {
    auto achievements = AchievementSystem::LoadList("achievements", "achievements", 1);
    auto quests = AchievementSystem::LoadList("quests", "quests", 6);
    ASSERT_TRUE(achievements && quests);
    // Records of both kinds are kept in PlayerPrefs under their nameId alone. A shared id would
    // mix the two counts, and the new day would take ten off the achievement and clear its claim.
    std::set<std::string> ids;
    for (const auto& a : *achievements)
        ids.insert(a.nameId);
    for (const auto& q : *quests)
        EXPECT_FALSE(ids.count(q.nameId)) << q.nameId;
    EXPECT_EQ(CountLogged("the content file"), 0);
}

TEST_F(RewardsPanelTest, ABrokenContentFileIsNamedAndThePanelOpensEmpty) {
    // The fields that follow nameId in a sound entry; the cases paste it in after their own id, so
    // only the part under test differs.
    const std::string entry = R"("name":"a","description":"d","reward":10,"condition":2)";
    // `says` is the part of the log message that follows the file name and ".json ", so each case
    // also pins which file gets the blame.
    struct Case {
        const char* file;
        std::string text, says;
    };
    // Entries are counted from 0 in the messages. The quest with the empty id sits alone in its
    // list, yet the message expected is about the entry, so entries are checked even when the list
    // is too short. For text keys, "d" and "quest_b" pass, while "Card Shark", "Win 10 tables."
    // and "2d" don't.
    const std::vector<Case> cases = {
        {"achievements", "{\"achievements\":[", "is not JSON"},
        {"achievements", "[1,2]", "is not an object"},
        {"achievements", R"({"list":[]})", "has no list \"achievements\""},
        {"achievements", R"({"achievements":[{"name":"a","description":"d","reward":1,"condition":1}]})",
         "entry 0 has no \"nameId\""},
        {"achievements",
         R"({"achievements":[{"nameId":"a","name":"a","description":"d","reward":-5,"condition":1}]})",
         "entry 0 has the reward -5"},
        {"achievements",
         R"({"achievements":[{"nameId":"a","name":"a","description":"d","reward":5,"condition":0}]})",
         "entry 0 has the condition 0"},
        {"achievements",
         R"({"achievements":[{"nameId":"a","name":"a","description":"d","reward":"5","condition":1}]})",
         "entry 0 has a \"reward\" that is not a whole number"},
        {"achievements", R"({"achievements":[{"nameId":"a",)" + entry + R"(},{"nameId":"a",)" + entry + "}]}",
         "names \"a\" twice"},
        {"achievements", R"({"achievements":[]})", "holds 0 entries, fewer than 1"},
        {"quests", R"({"quests":[{"nameId":"a",)" + entry + R"(},{"nameId":"b",)" + entry + "}]}",
         "holds 2 entries, fewer than 3"},
        {"quests", R"({"quests":[{"nameId":"",)" + entry + "}]}",
         "entry 0 has a \"nameId\" that is not a text"},
        // The title and the description are keys of the text table, not the words themselves.
        {"achievements",
         R"({"achievements":[{"nameId":"a","name":"Card Shark","description":"d","reward":5,"condition":1}]})",
         "entry 0 has a \"name\" that is not a text key"},
        {"achievements",
         R"({"achievements":[{"nameId":"a","name":"a","description":"Win 10 tables.","reward":5,"condition":1}]})",
         "entry 0 has a \"description\" that is not a text key"},
        {"quests",
         R"({"quests":[{"nameId":"a",)" + entry + R"(},{"nameId":"b","name":"quest_b","description":"2d",)" +
             R"("reward":1,"condition":1}]})",
         "entry 1 has a \"description\" that is not a text key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefs::DeleteAll();
        // Both files go, so a file written for an earlier case can't stand in for this one.
        // remove_all accepts a path that doesn't exist, as on the first turn.
        std::filesystem::remove_all(data.path() / "achievements.json");
        std::filesystem::remove_all(data.path() / "quests.json");
        WriteAsset(c.file, c.text);
        PlayerPrefs::SetString("a", Record(3, "False"));
        PlayerPrefs::SetString("QuestList", "0,1,2");
        PlayerPrefs::SetInt("LastDayQuest", 20261224);
        bool quests = std::string(c.file) == "quests";
        // Taken before the menu loads, because the content is read during loading. The message
        // must appear exactly once by then, before the panel is opened.
        int said = CountLogged(std::string(c.file) + ".json " + c.says);
        engine::GameObject& panel =
            LoadMenuWith(quests ? scenes::BuildQuestsPanel : scenes::BuildAchievementsPanel);
        EXPECT_EQ(CountLogged(std::string(c.file) + ".json " + c.says), said + 1);
        Open(panel);
        EXPECT_TRUE(Rows(panel).empty());
        EXPECT_EQ(PlayerPrefs::GetString("a"), Record(3, "False")) << "nothing stored lost";
        EXPECT_TRUE(MenuBehavior::instance()) << "the menu goes on";
    }
}

} // namespace

namespace {

// Walks up the parents from the object itself, so the root counts as being under itself. The walk
// ends at the null parent of a top-level object.
bool Under(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Nothing of a row runs into another part of it: long rewards, counts in the thousands.
TEST_F(RewardsPanelTest, NothingOnThePanelsCollides) {
    // Puts rows in different states side by side, one still counting, one ready and one claimed,
    // so different captions and lengths of text are laid out together.
    PlayerPrefs::SetString("won1000", Record(999, "False"));
    PlayerPrefs::SetString("won10", Record(10, "False"));
    PlayerPrefs::SetString("welcome", Record(1, "True"));
    PlayerPrefs::SetInt("LastDayQuest", 20261224);
    PlayerPrefs::SetString("QuestList", "0,1,2");
    for (auto build : {scenes::BuildAchievementsPanel, scenes::BuildQuestsPanel}) {
        engine::GameObject& panel = LoadMenuWith(build);
        Open(panel);
        Frames(1);
        auto elements = testing_support::VisibleElements([](const engine::GameObject&) { return false; });
        // The rest of the menu is visible too and may well lie behind the panel, so only the
        // elements inside the panel are compared with each other.
        std::erase_if(elements,
                      [&](const testing_support::ScreenElement& e) { return !Under(*e.object, panel); });
        // With nothing collected there would be nothing to collide and the test would pass for no
        // reason, so a fair number of elements is required first.
        EXPECT_GT(elements.size(), 10u);
        // Each collision is added as a failure of its own and doesn't stop the loop, so one run
        // lists them for both panels.
        for (const std::string& line : testing_support::Collisions(elements))
            ADD_FAILURE() << panel.name() << ": " << line;
    }
}

} // namespace
