// The fortune wheel: the award by rest angle, the eased four-second spin, the prize paid as the
// spin starts and shown at rest, the granted and the daily free spin kept in the store, the
// menu's video offer, and broken prizes files and stored values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/Assets.h"
#include "game/profile/UserPrefs.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/WheelPanel.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"
#include "tests/support/GameFixture.h"

using engine::PlayerPrefs;

namespace {

// The prizes of the test's own file, label 0 to 11.
const std::vector<int> kPrizes{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};

// Gives each test a prizes file of its own, a fixed date and helpers to open the wheel and read
// it. The twelve prizes all differ, so the amount paid tells which sector was drawn.
class WheelTest : public testing_support::GameTest {
protected:
    // Both must be set before Open(): the wheel loads its prizes and compares the day when its
    // panel opens.
    WheelTest() {
        Assets::SetFolder(data.path());
        WritePrizes(R"({"prizes":[100,200,300,400,500,600,700,800,900,1000,1100,1200]})");
        SetDate(2026, 12, 24);
    }
    // The clock is shared by the whole process, so a date left set would reach the tests that
    // follow.
    ~WheelTest() override { engine::WallClock::Reset(); }

    void WritePrizes(const std::string& text) { std::ofstream(data.path() / "wheel.json") << text; }
    static void SetDate(int year, int month, int day) {
        // std::tm counts years from 1900 and months from 0, so December 2026 is 126 and 11. Noon
        // keeps the date right even if a summer-time rule shifts the hour.
        std::tm t{};
        t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_hour = 12;
        engine::WallClock::Set(std::chrono::system_clock::from_time_t(std::mktime(&t)));
    }
    // Today's free spin already taken, so only a granted spin counts.
    static void DailySpinTaken() {
        // Uses the date set at the moment of the call, so it belongs after SetDate and before
        // Open.
        PlayerPrefs::SetInt(FortuneWheelManager::LastDaySpin, engine::WallClock::Today());
    }

    // A scene holding the panel, opened, its first frame run.
    FortuneWheelManager& Open() {
        LoadScene([this] { panel = &scenes::BuildWheelPanel(engine::Canvas::Create("Canvas").transform()); });
        panel->SetActive(true);
        Frames(1);
        return *FortuneWheelManager::instance();
    }
    // The app closed and started again on the same data folder.
    void Restart() {
        // The old app goes first, then the game's statics and the store, so that only what is on
        // disk carries over. Scenes and the asset folder are set up again afterwards. References
        // from an earlier Open() are of no use after this.
        app.reset();
        ResetGameStatics();
        PlayerPrefs::Close();
        engine::AppOptions options;
        options.seed = 777;
        options.dataDir = data.path();
        app = std::make_unique<engine::App>(options);
        PlayerPrefs::Open(data.path());
        scenes::RegisterAll();
        Assets::SetFolder(data.path());
    }
    // Each of these two checks both buttons. While the wheel turns both are hidden, and then
    // neither helper answers true.
    static bool SpinShown(const FortuneWheelManager& w) {
        return w.spinnButton->activeSelf() && !w.watchVideo->activeSelf();
    }
    static bool VideoShown(const FortuneWheelManager& w) {
        return !w.spinnButton->activeSelf() && w.watchVideo->activeSelf();
    }
    // The text of the label nearest the pointer, at the top of the wheel.
    static std::string LabelAtPointer(const FortuneWheelManager& w) {
        // The labels are children of a node that turns with the circle. Their world positions are
        // compared, since positions relative to the wheel would not change with a spin.
        engine::Transform& labels = *w.Circle->transform().GetChild(0);
        std::string best;
        float top = -1e9f;
        for (int i = 0; i < labels.childCount(); ++i) {
            engine::Transform& l = *labels.GetChild(i);
            if (l.position().y > top)
                top = l.position().y, best = l.gameObject().GetComponent<engine::Text>()->text;
        }
        return best;
    }
    static float WheelAngle(const FortuneWheelManager& w) {
        // The inner fmod leaves a value between -360 and 360, and adding a turn makes it positive:
        // -30 becomes 330.
        float z = w.Circle->transform().localEulerAngles().z;
        return std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f); // 0 to 360, to compare turns
    }

    engine::GameObject* panel = nullptr;
};

// The rest angle is the end angle without its full turns, and each entry covers 30 degrees. For a
// = 30 the wheel ends at -1830, which is -30 after five turns, and (360 - 30) / 30 gives entry 11.
TEST(WheelArithmetic, TheRestAngleSelectsThePrizeEntry) {
    struct Case {
        float a;
        float rest;
        int entry;
    };
    // A spin of a ends at -(a + 1800): five turns and a.
    for (Case c : {Case{30, -30, 11},
                   {60, -60, 10},
                   {90, -90, 9},
                   {120, -120, 8},
                   {150, -150, 7},
                   {180, -180, 6},
                   {210, -210, 5},
                   {240, -240, 4},
                   {270, -270, 3},
                   {300, -300, 2},
                   {330, -330, 1},
                   {360, 0, 0}}) {
        float rest = FortuneWheelManager::RestAngle(-(c.a + 1800));
        EXPECT_FLOAT_EQ(rest, c.rest) << c.a;
        EXPECT_GT(rest, -360) << c.a;
        EXPECT_LE(rest, 0) << c.a;
        // -2160 is exactly six turns, where a remainder keeps the minus sign and gives -0. That
        // compares equal to 0, so the sign needs a check of its own.
        if (c.a == 360) {
            EXPECT_FALSE(std::signbit(rest)) << "0, not -0";
        }
        EXPECT_EQ(FortuneWheelManager::EntryAt(rest), c.entry) << c.a;
    }
}

// The curve is t^3 (t (6t - 15) + 10). At one half this is 0.125 x (-6 + 10) = 0.5.
TEST(WheelArithmetic, TheEaseStartsAndStopsFlat) {
    EXPECT_FLOAT_EQ(FortuneWheelManager::Ease(0), 0);
    EXPECT_FLOAT_EQ(FortuneWheelManager::Ease(1), 1);
    EXPECT_FLOAT_EQ(FortuneWheelManager::Ease(0.5f), 0.5f);
    // 0.01^3 (0.01 (0.06 - 15) + 10) = 9.85e-6: almost no turn in the first hundredth.
    EXPECT_NEAR(FortuneWheelManager::Ease(0.01f), 9.85e-6f, 1e-7f);
    // The curve is symmetric, so it is as far from 1 here as it was from 0 above.
    EXPECT_NEAR(FortuneWheelManager::Ease(0.99f), 1 - 9.85e-6f, 1e-6f);
}

TEST_F(WheelTest, ASpinTurnsFourSecondsPaysAsItStartsAndShowsThePrizeAtRest) {
    UserPrefs::Coins(1000);
    // Starts the record at zero progress, so it can be compared with the number of the spin.
    AchievementInterface::WriteRecord("Spiner", {});
    DailySpinTaken();
    FortuneWheelManager& w = Open();
    w.AvailSpin();
    ASSERT_TRUE(SpinShown(w));
    int won = 0;
    for (int spin = 1; spin <= 2; ++spin) {
        int before = UserPrefs::Coins();
        float from = WheelAngle(w);
        // The text is kept to show that it stays the same until the wheel rests, although the
        // coins are already paid.
        std::string shown = w.RewardedCoinText->text;
        w.TurnWheel();
        int prize = UserPrefs::Coins() - before;
        EXPECT_NE(std::find(kPrizes.begin(), kPrizes.end(), prize), kPrizes.end())
            << "paid as the spin starts";
        EXPECT_EQ(PlayerPrefs::GetInt("isSpinAvailable", -1), 0);
        EXPECT_EQ(AchievementInterface::ReadRecord("Spiner")->progress, spin) << "one step per spin";
        EXPECT_FALSE(w.spinnButton->activeSelf() || w.watchVideo->activeSelf()) << "no button while it turns";
        Frames(1);
        // The signed difference the short way round: a step from 0 to 359.99 reads as -0.01 and
        // not as almost a full turn. One frame is 1/240 of the spin, where the ease is about 7e-7,
        // so even six turns move the wheel less than 0.002 degrees.
        float moved = std::fmod(WheelAngle(w) - from + 540.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(moved, 0, 0.01f) << "the next spin starts where the last rested";
        // With the frame above this makes 239 of the 240 frames. The two frames that follow carry
        // the spin over its end.
        Frames(4 * 60 - 2);
        EXPECT_TRUE(w.isStarted) << "still turning just before four seconds";
        EXPECT_EQ(w.RewardedCoinText->text, shown) << "the prize shows only at rest";
        Frames(2);
        ASSERT_FALSE(w.isStarted);
        EXPECT_GT(w.startAngle, -360);
        EXPECT_LE(w.startAngle, 0);
        EXPECT_EQ(LabelAtPointer(w), std::to_string(prize)) << "the sector under the pointer is the one paid";
        won += prize;
        Frames(31); // the count-up, half a second, to what this panel has paid
        // The text counts up to the sum of this panel's prizes and not to the balance, which began
        // at 1,000.
        EXPECT_EQ(w.RewardedCoinText->text, std::to_string(won));
        EXPECT_EQ(UserPrefs::Coins(), before + prize) << "paid once";
        EXPECT_TRUE(VideoShown(w));
        EXPECT_EQ(PlayerPrefs::GetInt("isSpinAvailable", -1), 0);
        // Grants the spin for the second round, which starts from the angle where this one
        // stopped.
        w.AvailSpin();
    }
}

// The prize and the used spin are both stored as the wheel starts, so closing the panel or ending
// the app can change neither.
TEST_F(WheelTest, LeavingDuringASpinKeepsThePrize) {
    UserPrefs::Coins(1000);
    DailySpinTaken();
    FortuneWheelManager& w = Open();
    w.AvailSpin();
    w.TurnWheel();
    int paid = UserPrefs::Coins();
    ASSERT_GT(paid, 1000);
    Frames(60);
    w.ShowWheel(false); // closed mid-spin
    Frames(2);
    EXPECT_EQ(UserPrefs::Coins(), paid);
    Restart(); // the app ends mid-spin
    FortuneWheelManager& again = Open();
    // Longer than a whole spin, so one that was wrongly taken up again would have time to finish
    // and pay.
    Frames(5 * 60);
    EXPECT_EQ(UserPrefs::Coins(), paid) << "neither lost nor paid again";
    EXPECT_TRUE(VideoShown(again));
}

// The grant is written to the store at once, so it outlives both the panel and the process.
TEST_F(WheelTest, AGrantedSpinSurvivesReopeningAndARestart) {
    DailySpinTaken();
    FortuneWheelManager& w = Open();
    EXPECT_TRUE(VideoShown(w));
    w.AvailSpin();
    EXPECT_TRUE(SpinShown(w));
    EXPECT_EQ(PlayerPrefs::GetInt("isSpinAvailable"), 1);
    w.ShowWheel(false);
    Frames(1);
    w.ShowWheel(true);
    Frames(1);
    EXPECT_TRUE(SpinShown(w)) << "reopened";
    Restart();
    EXPECT_TRUE(SpinShown(Open())) << "restarted";
}

TEST_F(WheelTest, OneFreeSpinACalendarDay) {
    struct Case {
        const char* what;
        int y, m, d;
        bool free;
    };
    FortuneWheelManager* w = &Open();
    EXPECT_TRUE(SpinShown(*w)) << "the first day ever";
    // The day is stored as year, month and day in one number, and already when the panel opens,
    // before the spin is used.
    EXPECT_EQ(PlayerPrefs::GetInt(FortuneWheelManager::LastDaySpin), 20261224);
    w->TurnWheel();
    Frames(5 * 60);
    // The cases build on each other, as each free day is stored for the next. The last has the
    // same day of the month as the one before it, 25, but 20270125 differs from 20261225, so it is
    // free.
    for (Case c : {Case{"the same day", 2026, 12, 24, false},
                   {"the next day", 2026, 12, 25, true},
                   {"the same day again", 2026, 12, 25, false},
                   {"the same date a month later", 2027, 1, 25, true}}) {
        SetDate(c.y, c.m, c.d);
        w = &Open();
        EXPECT_EQ(SpinShown(*w), c.free) << c.what;
        EXPECT_EQ(VideoShown(*w), !c.free) << c.what;
        if (c.free) {
            // Uses up the free spin. Left over, it would make the next case look free as well.
            w->TurnWheel();
            Frames(5 * 60);
        }
    }
    PlayerPrefs::SetInt(FortuneWheelManager::LastDaySpin, 25); // a day of the month, as once stored
    // The date is again a 25th, so comparing only the day of the month would refuse the spin.
    SetDate(2027, 1, 25);
    EXPECT_TRUE(SpinShown(Open())) << "an old day-of-month value reads as another day";
}

TEST_F(WheelTest, TheVideoOfferGrantsASpinOnTheMenu) {
    DailySpinTaken();
    // The offer belongs to the menu, so this test needs the real menu scene and puts the wheel on
    // its canvas.
    engine::SceneManager::LoadScene(SceneController::MAINMENU);
    Frames(2);
    auto* canvas = engine::GameObject::Find("Canvas");
    ASSERT_TRUE(canvas);
    engine::GameObject& p = scenes::BuildWheelPanel(canvas->transform());
    p.SetActive(true);
    Frames(1);
    FortuneWheelManager& w = *FortuneWheelManager::instance();
    ASSERT_TRUE(VideoShown(w));
    // The wheel is closed during the video, so the grant has to reach it through the store or the
    // manager and show on reopening.
    w.ShowWheel(false);
    MenuBehavior::instance()->ShowRewardedAd(1);
    Frames(int(engine::HouseAds::kRewardSeconds * 60) + 1);
    app->Click({960, 240}); // the video's close control, once the reward is earned
    Frames(1);
    EXPECT_TRUE(Logged("You've Got 1 free Spin"));
    EXPECT_EQ(PlayerPrefs::GetInt("isSpinAvailable"), 1);
    w.ShowWheel(true);
    Frames(1);
    EXPECT_TRUE(SpinShown(w));
}

TEST_F(WheelTest, ABrokenPrizesFileIsNamedAndTheWheelKeepsItsSpin) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The cases go from text that does not parse, through a missing list and a wrong count, to
    // single entries that are negative or not numbers. Each has its own wording in the log.
    for (Case c : {Case{"{\"prizes\":[1,2", "wheel.json is not JSON"},
                   {"[100,200]", "has no \"prizes\" list"},
                   {"{\"prize\":[]}", "has no \"prizes\" list"},
                   {"{\"prizes\":[1,2,3,4,5,6,7,8,9,10,11]}", "holds 11 prizes, not 12"},
                   {"{\"prizes\":[1,2,3,4,5,6,7,8,9,10,11,12,13]}", "holds 13 prizes, not 12"},
                   {"{\"prizes\":[1,2,3,4,5,6,7,8,9,10,11,-5]}", "holds the prize -5"},
                   {"{\"prizes\":[1,2,3,4,5,6,7,8,9,10,11,\"12\"]}", "not a whole number"}}) {
        log.clear();
        WritePrizes(c.text);
        UserPrefs::Coins(1000);
        // A granted spin is stored, so there is something to lose: a wheel without prizes must
        // refuse to turn and leave the flag at 1.
        PlayerPrefs::SetInt("isSpinAvailable", 1);
        DailySpinTaken();
        EXPECT_FALSE(FortuneWheelManager::LoadPrizes()) << c.text;
        FortuneWheelManager& w = Open();
        EXPECT_EQ(CountLogged(c.line), 2) << c.text << ": once for the check, once for the wheel";
        w.TurnWheel();
        Frames(5 * 60);
        EXPECT_EQ(UserPrefs::Coins(), 1000) << c.text;
        EXPECT_EQ(PlayerPrefs::GetInt("isSpinAvailable"), 1) << c.text << ": the spin is kept";
        // With no prizes loaded, the labels show a question mark in place of an amount.
        EXPECT_EQ(LabelAtPointer(w), "?") << c.text;
    }
}

TEST_F(WheelTest, TheRealPrizesFileLoads) {
    // Undoes the constructor's folder, so the file loaded is the shipped one.
    Assets::SetFolder({});
    auto prizes = FortuneWheelManager::LoadPrizes();
    ASSERT_TRUE(prizes);
    ASSERT_EQ(prizes->size(), 12u);
    for (int p : *prizes)
        EXPECT_GT(p, 0);
}

// A text where a number belongs is logged and counts as no spin. A grant then works for this run,
// but the stored text is not overwritten, as the check after the restart shows.
TEST_F(WheelTest, ABrokenStoredFlagReadsAsNoSpinAndIsLeftAsItIs) {
    PlayerPrefs::SetString("isSpinAvailable", "lots");
    DailySpinTaken();
    FortuneWheelManager& w = Open();
    EXPECT_TRUE(VideoShown(w));
    EXPECT_TRUE(Logged("isSpinAvailable"));
    w.AvailSpin();
    EXPECT_TRUE(SpinShown(w)) << "a spin granted in this run still counts";
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("isSpinAvailable"), "lots") << "left as it was on disk";
}

} // namespace
