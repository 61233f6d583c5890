// The magic chest: its countdown in real seconds, collecting, the ladder's end, resuming after
// a visit elsewhere, a stored stage beyond the ladder, and broken stage files.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/art/SoundArt.h"
#include "game/data/Assets.h"
#include "game/profile/UserPrefs.h"
#include "game/rewards/MagicChest.h"
#include "game/scenes/ChestPanel.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SoundManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;

// Runs the magic chest through its waits by stepping frames of a fixed clock, so twenty minutes of
// countdown need no real waiting. The stage reached lives in the preference store under
// "lastTimerCollect", while the time already waited lives in memory until ResetGameStatics drops
// it. Stored stages and replacement stage files must be in place before OpenMenu, because the
// chest takes them up as the menu loads. The tests then read the shown texts, the balance and the
// log.
constexpr int kFps = 60; // the fixed clock's frames per second

class ChestTest : public testing_support::GameTest {
protected:
    ChestTest() {
        // The builder runs at each load of the scene, not here. It captures the fixture so that
        // `window` follows the panel of the latest menu; before the first load `window` is null.
        engine::SceneManager::RegisterScene("ChestMenu", [this] {
            scenes::BuildMainMenu();
            engine::Transform& canvas = GameObject::Find("Canvas")->transform();
            // The menu's own chest window.
            window = &canvas.Find("MagicChestPanel")->gameObject();
            // The chest's sounds, heard through a sound manager of the scene's own.
            GameObject& sounds = widgets::Node(canvas, "Sounds", {0, 0});
            auto& source = sounds.AddComponent<engine::AudioSource>();
            auto& manager = sounds.AddComponent<SoundManager>();
            manager.audioSource = &source;
            // Added in enum order, so that a sound's number is also its position in the list.
            for (int i = 0; i < Enums::kSoundCount; ++i)
                manager.soundFiles.push_back(SoundArt::Make(Enums::Sound(i)));
        });
        // A scene with a canvas and no chest, used to leave the menu.
        engine::SceneManager::RegisterScene("Elsewhere", [] { engine::Canvas::Create("Canvas"); });
    }
    MagicChest& OpenMenu() {
        // Not a new day, whose rule would put the chest back to its first stage.
        engine::PlayerPrefs::SetInt("LastDayQuest", engine::WallClock::Today());
        engine::SceneManager::LoadScene("ChestMenu");
        Frames(2);
        EXPECT_NE(MagicChest::instance(), nullptr) << "the menu holds the chest";
        // The expectation above records the failure but does not stop the test, and there would be
        // no chest to return a reference to.
        if (!MagicChest::instance()) throw std::runtime_error("no chest");
        return *MagicChest::instance();
    }
    void Seconds(int s) { Frames(s * kFps); }
    static std::string Shown(MagicChest& chest) {
        return chest.TimerButon->transform().Find("text")->gameObject().GetComponent<engine::Text>()->text;
    }
    // The path starts at the row itself, as in "Coins/text" or "Timer/text", and the row number is
    // the stage number.
    static std::string RowText(MagicChest& chest, int row, const char* path) {
        return chest.rewardsGameObj[size_t(row)]
            ->transform()
            .Find(path)
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text;
    }
    // Opens the window first, as the menu loads with it closed, and leaves it open, so a test can
    // watch it close by itself.
    void Collect(MagicChest& chest) {
        window->SetActive(true);
        Frames(1);
        chest.OnCollectTreaure();
        Frames(1);
    }
    GameObject* window = nullptr;
};

TEST_F(ChestTest, TimeTextsPadMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // The input is in seconds: 75 is one minute and 15 seconds. A negative rest shows as zero.
    for (Case c :
         {Case{75, "01:15"}, {59, "00:59"}, {60, "01:00"}, {0, "00:00"}, {1199, "19:59"}, {-3, "00:00"}})
        EXPECT_EQ(MagicChest::TimeLeft(c.seconds), c.shown) << c.seconds;
    // Both of these take minutes; the row's form leaves the minutes unpadded, the stage's form
    // pads them to two digits.
    EXPECT_EQ(MagicChest::RowTime(5), "5:00");
    EXPECT_EQ(MagicChest::RowTime(20), "20:00");
    EXPECT_EQ(MagicChest::StageTime(5), "05:00");
}

TEST_F(ChestTest, TheRealFileListsTheSixStages) {
    auto stages = MagicChest::LoadStages();
    ASSERT_TRUE(stages);
    // Position i in both arrays is stage i, so the fourth stage waits 5 minutes and pays 200.
    const int minutes[] = {1, 2, 3, 5, 10, 20}, coins[] = {50, 100, 150, 200, 400, 800};
    ASSERT_EQ(stages->size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ((*stages)[i].minutes, minutes[i]) << i;
        EXPECT_EQ((*stages)[i].coins, coins[i]) << i;
    }
    MagicChest& chest = OpenMenu();
    EXPECT_EQ(RowText(chest, 0, "Coins/text"), "50");
    EXPECT_EQ(RowText(chest, 3, "Timer/text"), "5:00");
    EXPECT_EQ(RowText(chest, 5, "Timer/text"), "20:00");
    EXPECT_FALSE(window->activeSelf()) << "the window opens only when asked";
}

TEST_F(ChestTest, FirstRunCountsSixtyRealSecondsEvenWhileGameTimeIsPaused) {
    for (bool paused : {false, true}) {
        // Without this the second pass would carry on from the first one's waited time.
        ResetGameStatics(); // a new run
        MagicChest& chest = OpenMenu();
        // The text is 59 less the whole seconds waited, so a 60-second wait starts at 00:59 and
        // spends its last second at 00:00.
        EXPECT_EQ(Shown(chest), "00:59") << "at once";
        EXPECT_EQ(RowText(chest, 0, "Timer/text"), "00:59") << "the current row counts too";
        // Stops game time after the countdown has begun; the same frame counts must still fill the
        // chest.
        if (paused) engine::Time::setTimeScale(0);
        // 1 + 1798 = 1799 frames, just under 30 s, so 29 whole seconds have passed and 59 - 29 =
        // 30 is shown. The later steps bring the total to 3539, then 3599, and the single frame
        // after that makes 3600, exactly 60 s.
        Frames(30 * kFps - 2); // one frame has passed since it began
        EXPECT_EQ(Shown(chest), "00:30");
        Frames(29 * kFps);
        EXPECT_EQ(Shown(chest), "00:01");
        Frames(kFps);
        EXPECT_EQ(Shown(chest), "00:00");
        EXPECT_FALSE(chest.canCollect) << "a frame short of 60 s";
        Frames(1);
        EXPECT_TRUE(chest.canCollect) << "full after 60 s, paused " << paused;
        EXPECT_EQ(chest.chest->sprite, chest.chestFull);
        EXPECT_TRUE(chest.collectWindowButton->activeSelf());
        EXPECT_FALSE(chest.closeWindowButton->activeSelf());
        // Compares just the end of the text, the reward, so the wording before it is free to
        // change.
        EXPECT_EQ(chest.infoText->text.substr(chest.infoText->text.size() - 3), " 50");
        // Put back so that no later step runs with game time stopped.
        engine::Time::setTimeScale(1);
    }
}

TEST_F(ChestTest, CollectingPaysOnceAndStartsTheNextStage) {
    engine::AdsService::Adsenabled = true;
    // The cast holds only while the ad service in use is the HouseAds one. An ad has to be ready
    // for the last check of this test to find it.
    static_cast<engine::HouseAds&>(engine::AdsService::instance()).setReady(true);
    UserPrefs::Sound(1);
    MagicChest& chest = OpenMenu();
    chest.OnCollectTreaure(); // not full yet: nothing
    // The -1 is the default for a missing key, so the early tap stored nothing at all.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lastTimerCollect", -1), -1);
    const int balance = UserPrefs::Coins();
    const uint64_t sounds = engine::Audio::playCount();
    Seconds(60);
    ASSERT_TRUE(chest.canCollect);
    EXPECT_GT(engine::Audio::playCount(), sounds) << "the full chest is heard";

    Collect(chest);
    EXPECT_EQ(UserPrefs::Coins(), balance + 50);
    // The stored number is the stage now waiting, not the one just paid.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lastTimerCollect", -1), 1);
    EXPECT_EQ(Shown(chest), "01:59") << "the next stage counts at once";
    EXPECT_EQ(RowText(chest, 0, "Timer/text"), "1:00") << "the stage collected shows its wait again";
    EXPECT_EQ(chest.chest->sprite, chest.chestEmpty);
    EXPECT_TRUE(MenuBehavior::instance()->CoinExplosion->activeSelf()) << "the burst";
    EXPECT_TRUE(chest.closeWindowButton->activeSelf());
    EXPECT_FALSE(chest.collectWindowButton->activeSelf());
    // The next stage is already counting, so this tap finds no full chest to pay from.
    chest.OnCollectTreaure(); // a second tap
    EXPECT_EQ(UserPrefs::Coins(), balance + 50) << "paid once";

    EXPECT_TRUE(window->activeSelf());
    // Looked for before and after the two seconds, which ties the ad to the window's closing and
    // not to the tap.
    EXPECT_EQ(GameObject::Find("Interstitial"), nullptr);
    Seconds(2);
    EXPECT_FALSE(window->activeSelf()) << "the window closes two seconds on";
    EXPECT_NE(GameObject::Find("Interstitial"), nullptr) << "with the interstitial that was ready";
}

TEST_F(ChestTest, TheLastStagePaysItsCoinsAndRepeats) {
    engine::AdsService::Adsenabled = false;
    // Stage 5 is the last of the six: 20 minutes for 800 coins.
    engine::PlayerPrefs::SetInt("lastTimerCollect", 5);
    MagicChest& chest = OpenMenu();
    EXPECT_EQ(Shown(chest), "19:59");
    EXPECT_EQ(chest.rewardsGameObj[5]->GetComponent<engine::Image>()->color, chest.currentColor);
    EXPECT_EQ(chest.rewardsGameObj[4]->GetComponent<engine::Image>()->color, engine::Color::White());
    Seconds(20 * 60);
    ASSERT_TRUE(chest.canCollect);
    const int balance = UserPrefs::Coins();
    Collect(chest);
    EXPECT_EQ(UserPrefs::Coins(), balance + 800);
    // There is no stage 6 to move on to, so the index stays at 5 and the same wait begins again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lastTimerCollect", -1), 5);
    EXPECT_EQ(Shown(chest), "19:59");
}

TEST_F(ChestTest, TheTimeWaitedSurvivesAVisitElsewhereButNotARestart) {
    MagicChest& chest = OpenMenu();
    Frames(30 * kFps - 2); // one frame has passed since it began
    ASSERT_EQ(Shown(chest), "00:30");
    engine::SceneManager::LoadScene("Elsewhere");
    // Longer than the whole 60-second wait, so time counted here would have filled the chest.
    Seconds(100); // nothing counts away from the menu
    MagicChest& back = OpenMenu();
    EXPECT_EQ(Shown(back), "00:30") << "resumes where it was left";
    // The return resumes from the shown second, not the exact frame: 00:30 means 31 full seconds
    // are left, 30 shown and the one at 00:00. That is 1860 frames: 1 on opening, then 60, 1740
    // and 58 make 1859, and one more fills the chest.
    Frames(kFps);
    EXPECT_EQ(Shown(back), "00:29");
    Frames(29 * kFps);
    EXPECT_EQ(Shown(back), "00:00");
    Frames(kFps - 2);
    EXPECT_FALSE(back.canCollect);
    Frames(1);
    EXPECT_TRUE(back.canCollect) << "the second shown as 00:00 waited too";

    ResetGameStatics(); // the app closed and opened again
    // Nothing was collected, so the stage is still the first and its wait starts over.
    EXPECT_EQ(Shown(OpenMenu()), "00:59");
}

TEST_F(ChestTest, AStoredStageBeyondTheLadderIsClampedAndKept) {
    struct Case {
        int stored;
        const char* shown;
        int stage;
    };
    for (Case c : {Case{9, "19:59", 5}, {-1, "00:59", 0}}) {
        ResetGameStatics();
        // Keeps the second pass from matching a line logged by the first.
        log.clear();
        engine::PlayerPrefs::SetInt("lastTimerCollect", c.stored);
        MagicChest& chest = OpenMenu();
        EXPECT_EQ(chest.lastCollectTime, c.stage) << c.stored;
        EXPECT_EQ(Shown(chest), c.shown) << c.stored;
        EXPECT_TRUE(Logged("\"lastTimerCollect\" holds the integer " + std::to_string(c.stored) +
                           "; out of 0 to 5, read as " + std::to_string(c.stage)))
            << c.stored;
        // The clamped stage is used in memory, while the stored number stays as it was.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("lastTimerCollect", 0), c.stored) << "left until a collection";
    }
}

TEST_F(ChestTest, ABrokenStageFileIsNamedAndTheMenuStillWorks) {
    struct Case {
        const char* what;
        const char* text;
        const char* line;
    };
    // Each text breaks one rule, and `line` is a piece of the message expected for it. The huge
    // wait does not fit a 32-bit int, so it has to be compared with the range before it is
    // narrowed, or it could pass as some other number.
    const Case cases[] = {
        {"not JSON", "{\"stages\": [", "chest.json is not JSON"},
        {"not an object", "[1, 2]", "holds no list \"stages\""},
        {"no list", R"({"stage": []})", "holds no list \"stages\""},
        {"an empty list", R"({"stages": []})", "lists no stage"},
        {"an entry not an object", R"({"stages": [3]})", "stage 0 that is not an object"},
        {"a missing field", R"({"stages": [{"minutes": 1, "coins": 50}, {"minutes": 2}]})",
         "stage 1 without a whole number \"coins\""},
        {"a text for a number", R"({"stages": [{"minutes": "1", "coins": 50}]})",
         "stage 0 without a whole number \"minutes\""},
        {"a fraction", R"({"stages": [{"minutes": 1.5, "coins": 50}]})",
         "without a whole number \"minutes\""},
        {"negative coins", R"({"stages": [{"minutes": 1, "coins": -50}]})", "\"coins\" out of 0 to"},
        {"no wait", R"({"stages": [{"minutes": 0, "coins": 50}]})", "\"minutes\" out of 1 to 1440"},
        {"a huge wait", R"({"stages": [{"minutes": 99999999999, "coins": 50}]})",
         "\"minutes\" out of 1 to 1440"},
    };
    for (const Case& c : cases) {
        ResetGameStatics();
        // The folder must be switched and the file written before OpenMenu.
        Assets::SetFolder(data.path());
        std::ofstream(data.path() / "chest.json") << c.text;
        log.clear();
        // A stage above zero, so a reset to the first stage would be noticed at the end of the
        // pass.
        engine::PlayerPrefs::SetInt("lastTimerCollect", 3);
        const int balance = 1000;
        UserPrefs::Coins(balance);
        MagicChest& chest = OpenMenu();
        EXPECT_TRUE(Logged(c.line)) << c.what;
        EXPECT_EQ(CountLogged("chest.json"), 1) << c.what << ": one line";
        EXPECT_FALSE(chest.hasStages()) << c.what;
        // Long enough to fill a one-minute stage, so the tap that follows would pay if a default
        // ladder had stepped in.
        Seconds(61);
        chest.OnCollectTreaure();
        EXPECT_FALSE(chest.canCollect) << c.what;
        EXPECT_EQ(UserPrefs::Coins(), balance) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("lastTimerCollect", 0), 3) << c.what << ": nothing stored lost";
        EXPECT_NE(MenuBehavior::instance(), nullptr) << c.what << ": the menu is up";
    }
}

TEST_F(ChestTest, AShorterLadderShowsOnlyItsRows) {
    Assets::SetFolder(data.path());
    std::ofstream(data.path() / "chest.json")
        << R"({"stages": [{"minutes": 2, "coins": 7}, {"minutes": 4, "coins": 9}]})";
    // Two stages leave 1 as the highest index, so the stored 4 is read as 1: four minutes, shown
    // as 03:59.
    engine::PlayerPrefs::SetInt("lastTimerCollect", 4);
    MagicChest& chest = OpenMenu();
    EXPECT_EQ(chest.lastCollectTime, 1);
    EXPECT_EQ(Shown(chest), "03:59");
    EXPECT_TRUE(chest.rewardsGameObj[1]->activeSelf());
    // Row 2 is the first without a stage behind it.
    EXPECT_FALSE(chest.rewardsGameObj[2]->activeSelf());
}

} // namespace
