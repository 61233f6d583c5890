// The table's speed: the same seed plays the same rounds at every speed, fastest in at most a
// third of the frames; the factor holds while a table is up, through the quit dialog's pause;
// and the watch mode's keys pause, step and quit.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Globals.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameIdentity.h"
#include "game/GameStatics.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Watch.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/rules/Rules.h"
#include "game/scenes/Scenes.h"
#include "game/table/BoardManager.h"
#include "game/table/GameSettings.h"
#include "game/table/GameSpeed.h"
#include "game/ui/SceneController.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::OrderedJson;
using Mode = Enums::GameMode;
using Speed = GameSpeed::Speed;

class SpeedTest : public testing_support::GameTest {
protected:
    // One table from a first launch of its own, the deals from `seed`.
    OrderedJson Play(Mode mode, uint64_t seed, Speed speed) {
        Relaunch();
        engine::Random::InitState(seed);
        UserProfileManager::WriteFirstLaunchValues();
        Autoplay::Options options;
        options.seed = seed;
        options.mode = mode;
        options.speed = speed;
        options.roundFrameLimit = 60 * 60 * 10;
        Autoplay play(options);
        PlayToTheEnd(play);
        EXPECT_FALSE(play.stuck());
        EXPECT_EQ(play.violations(), 0);
        OrderedJson report = play.Report();
        report.erase("wallSeconds");
        return report;
    }

    void Press(engine::KeyCode key) {
        app->Inject({engine::InputEvent::Type::KeyDown, {}, key});
        app->Inject({engine::InputEvent::Type::KeyUp, {}, key});
    }
};

TEST(GameSpeedNames, ReadAsStoredAndOnTheCommandLineAndNothingElse) {
    struct Case {
        const char* name;
        std::optional<Speed> speed;
    };
    for (Case c : {Case{"normal", Speed::Normal}, Case{"fast", Speed::Fast}, Case{"fastest", Speed::Fastest},
                   Case{"Fast", std::nullopt}, Case{"", std::nullopt}, Case{"faster", std::nullopt},
                   Case{"fastest ", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameSpeed::Parse(c.name), c.speed);
        if (c.speed) {
            EXPECT_STREQ(GameSpeed::Name(*c.speed), c.name);
        }
    }
    EXPECT_EQ(GameSpeed::Factor(Speed::Normal), 1.0f) << "normal changes nothing";
    EXPECT_GT(GameSpeed::Factor(Speed::Fast), 1.0f);
    EXPECT_GT(GameSpeed::Factor(Speed::Fastest), GameSpeed::Factor(Speed::Fast));
}

// Same deals, same declarations, same scores: only the frames differ, and fastest takes at
// most a third of normal's.
TEST_F(SpeedTest, EachSpeedPlaysTheSameRoundsAndFastestTakesAThirdOfTheFrames) {
    for (auto [mode, seed] : {std::pair{Mode::Classic, 1}, {Mode::Straight, 2}, {Mode::Oklahoma, 3}}) {
        std::string run = std::string(rules::ModeName(mode)) + " seed " + std::to_string(seed);
        SCOPED_TRACE(run);
        OrderedJson normal = Play(mode, uint64_t(seed), Speed::Normal);
        OrderedJson fast = Play(mode, uint64_t(seed), Speed::Fast);
        OrderedJson fastest = Play(mode, uint64_t(seed), Speed::Fastest);
        ASSERT_EQ(normal["tables"].size(), 1u);
        ASSERT_FALSE(normal["tables"][0]["rounds"].empty());
        EXPECT_EQ(fast["tables"], normal["tables"]);
        EXPECT_EQ(fastest["tables"], normal["tables"]);
        uint64_t frames = normal["frames"].get<uint64_t>();
        EXPECT_LT(fast["frames"].get<uint64_t>(), frames);
        EXPECT_LE(3 * fastest["frames"].get<uint64_t>(), frames);
    }
}

// The stored setting holds from the table's first frame; this run's choice goes over it; the
// menu runs at normal again.
TEST_F(SpeedTest, TheTableRunsAtTheChosenSpeedAndTheMenuAtNormal) {
    struct Case {
        const char* stored;
        std::optional<Speed> chosen;
        float factor;
    };
    for (Case c :
         {Case{"", std::nullopt, 1}, Case{"fastest", std::nullopt, 4}, Case{"fast", std::nullopt, 2},
          Case{"warp", std::nullopt, 1}, Case{"fastest", Speed::Normal, 1}, Case{"", Speed::Fast, 2}}) {
        SCOPED_TRACE(std::string(c.stored) +
                     (c.chosen ? " chosen " + std::string(GameSpeed::Name(*c.chosen)) : ""));
        UserPrefs::GameSpeed(c.stored);
        GameSpeed::chosen = c.chosen;
        LoadTable();
        EXPECT_EQ(engine::Time::speed(), c.factor);
        double before = engine::Time::time();
        Frames(6);
        EXPECT_NEAR(engine::Time::time() - before, 6.0 / 60 * c.factor, 1e-6);
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
        Frames(1);
        EXPECT_EQ(engine::Time::speed(), 1.0f);
        EXPECT_EQ(engine::Time::effectiveTimeScale(), 1.0f);
    }
}

// The quit dialog stops the clock and resumes it at 1: the table's speed is not its to undo.
TEST_F(SpeedTest, TheQuitDialogStopsTheTableAndResumesItAtItsSpeed) {
    UserPrefs::GameSpeed("fastest");
    LoadTable();
    GameSettings* settings = nullptr;
    for (GameSettings* s : engine::GameObject::FindComponentsOfClass<GameSettings>())
        settings = s;
    ASSERT_NE(settings, nullptr);
    settings->OnExitClick();
    EXPECT_EQ(engine::Time::effectiveTimeScale(), 0.0f);
    double before = engine::Time::time();
    Frames(3);
    EXPECT_EQ(engine::Time::time(), before);
    // Resumed, and an interstitial may follow, holding the table until it closes.
    settings->DoConfirmQuitNo();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Time::speed(), 4.0f);
    EXPECT_EQ(engine::Time::effectiveTimeScale(), engine::Time::overlayPaused() ? 0.0f : 4.0f);
    while (engine::Time::overlayPaused())
        engine::Time::ReleaseOverlayPause();
    EXPECT_EQ(engine::Time::effectiveTimeScale(), 4.0f);
    before = engine::Time::time();
    Frames(3);
    EXPECT_NEAR(engine::Time::time() - before, 3 * 4.0 / 60, 1e-6);
}

// P pauses everything of the table, N plays on to one move, P resumes, Escape quits.
TEST_F(SpeedTest, WatchModePausesStepsOneMoveAndQuits) {
    UserProfileManager::WriteFirstLaunchValues();
    Watch::Options options;
    options.speed = Speed::Fastest;
    options.seed = 4;
    Watch watch(options);
    watch.Begin();
    auto frame = [&] {
        Frames(1);
        return watch.AfterFrame();
    };
    // Into the round: the cards dealt and a few moves played.
    for (int i = 0; i < 600 && !(Watch::MoveMark() && BoardManager::round == 1 && User::score.empty() &&
                                 engine::Time::time() > 8);
         ++i)
        ASSERT_TRUE(frame());
    ASSERT_TRUE(Watch::MoveMark());
    EXPECT_EQ(watch.state(), Watch::State::Watching);

    for (auto key : {engine::KeyCode::P, engine::KeyCode::Space}) {
        Press(key);
        ASSERT_TRUE(frame());
        EXPECT_EQ(watch.state(), Watch::State::Paused);
        auto mark = Watch::MoveMark();
        double time = engine::Time::time();
        for (int i = 0; i < 240; ++i)
            ASSERT_TRUE(frame());
        EXPECT_EQ(Watch::MoveMark(), mark) << "nothing moves while paused";
        EXPECT_EQ(engine::Time::time(), time);
        Press(key);
        ASSERT_TRUE(frame());
        EXPECT_EQ(watch.state(), Watch::State::Watching);
        EXPECT_GT(engine::Time::effectiveTimeScale(), 0.0f);
    }

    Press(engine::KeyCode::P);
    ASSERT_TRUE(frame());
    for (auto key : {engine::KeyCode::N, engine::KeyCode::Right}) {
        auto mark = Watch::MoveMark();
        Press(key);
        ASSERT_TRUE(frame());
        int frames = 1;
        for (; frames < 600 && watch.state() == Watch::State::Stepping; ++frames)
            ASSERT_TRUE(frame());
        EXPECT_EQ(watch.state(), Watch::State::Paused);
        EXPECT_NE(Watch::MoveMark(), mark) << "a step plays one move";
        EXPECT_LT(frames, 600);
        auto after = Watch::MoveMark();
        for (int i = 0; i < 120; ++i)
            ASSERT_TRUE(frame());
        EXPECT_EQ(Watch::MoveMark(), after) << "and only one";
    }

    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(frame());
    EXPECT_TRUE(engine::Application::quitRequested());
}

} // namespace
