// The frame loop's economy: unchanged frames are not drawn, and the window's sleep is worked
// out from what waits. Everything runs on the headless fixed-step clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/FrameWait.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Checks the sleep arithmetic on hand-made states first, then the state a running app reports
// through nextFrameState(), and last the number of frames an app with a software surface really
// draws. Each fixture builds its scene in the constructor and runs two frames, so a test starts
// from a quiet app. The tests then make a change between frames, run frames with Frames() and read
// the app's answer. Many tables of cases run in order on the same objects, so a row can depend on
// what the rows before it left behind.
constexpr double kNever = FrameWaitState::kNever;

TEST(FrameWait, SleepLastsUntilTheEarliestDeadlineAndNoLongerThanTheCap) {
    // The state is filled by position: busy, time scale, game time, game deadline, real time, real
    // deadline. A row that swaps two of the numbers still compiles.
    struct Case {
        const char* what;
        FrameWaitState state;
        double seconds;
    };
    // The game wait is divided by the time scale: 0.1 s ahead at scale 0.5 is 0.1 / 0.5 = 0.2 s of
    // sleep, and 0.3 s ahead at scale 2 is 0.15 s. The earliest of game wait, real wait and the
    // 0.25 s cap wins, so a real wait of 0.05 s beats a game wait of 0.2 s. A deadline in the past
    // gives 0, not a negative sleep.
    const Case cases[] = {
        {"something changed", {true, 1, 10, 10.1, 20, kNever}, 0},
        {"nothing waits", {false, 1, 10, kNever, 20, kNever}, 0.25},
        {"a game wait 0.1 s ahead", {false, 1, 10, 10.1, 20, kNever}, 0.1},
        {"at half speed game time runs slower", {false, 0.5f, 10, 10.1, 20, kNever}, 0.2},
        {"at double speed it runs faster", {false, 2, 10, 10.3, 20, kNever}, 0.15},
        {"paused game time never reaches its deadline", {false, 0, 10, 10.1, 20, kNever}, 0.25},
        {"a far deadline waits the cap", {false, 1, 10, 12, 20, kNever}, 0.25},
        {"a real wait before the game wait", {false, 1, 10, 10.2, 20, 20.05}, 0.05},
        {"a real wait while the game is paused", {false, 0, 10, 10.01, 20, 20.12}, 0.12},
        {"a deadline already passed", {false, 1, 10, 9.99, 20, kNever}, 0},
    };
    // The tolerance is needed because values such as 10.1 - 10 are not exact in binary floating
    // point.
    for (const Case& c : cases)
        EXPECT_NEAR(SecondsUntilNextFrame(c.state), c.seconds, 1e-9) << c.what;
    // With nothing waiting the answer is the cap itself, so passing 2.0 must give 2.0 in place of
    // the default 0.25.
    EXPECT_NEAR(SecondsUntilNextFrame({false, 1, 0, kNever, 0, kNever}, 2.0), 2.0, 1e-9) << "another cap";
}

// A component whose timed sequences the tests start, counting its updates.
class Waiter : public Behaviour {
public:
    int updates = 0, lateUpdates = 0;

protected:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// Gives the tests one behaviour to hang timed sequences on and one plain transform to change. Both
// are made by the scene function, so they belong to the loaded scene and the fixture only points
// at them.
class NextFrameStateTest : public EngineTest {
protected:
    NextFrameStateTest() {
        LoadScene([this] {
            GameObject& go = GameObject::Create("waiter");
            waiter = &go.AddComponent<Waiter>();
            mover = &GameObject::Create("mover").transform();
        });
        Frames(2); // the load and the starts are behind us
    }
    Waiter* waiter = nullptr;
    Transform* mover = nullptr;
};

// The seconds are taken by value, so the coroutine keeps its own copy while it is suspended.
Routine waitSeconds(double s) {
    co_await Seconds(s);
}
Routine waitRealSeconds(double s) {
    co_await RealSeconds(s);
}
// Never finishes by itself; it goes on asking for frames until the test stops the waiter's
// coroutines.
Routine waitNextFrames() {
    for (;;)
        co_await NextFrame();
}
Routine waitEndsOfFrames() {
    for (;;)
        co_await EndOfFrame();
}
// Holds the flag by reference across suspensions, so the caller's variable must outlive the
// coroutine. A copy would never see the flag change.
Routine waitUntil(const bool& flag) {
    co_await Until([&] { return flag; });
}

// A held frame runs no game code at all, whatever it waits on; input still arrives, and the
// frames after the hold go on where they stopped.
TEST_F(NextFrameStateTest, AHeldAppRunsNoGameCodeButTakesInput) {
    // Each counter goes up only after its wait has been met, so it counts resumptions, not starts.
    int frameSteps = 0, realSteps = 0, endSteps = 0;
    // The closures are named locals on purpose: a coroutine made from a capturing lambda reaches
    // its captures through the closure object, which must still exist when the coroutine is
    // resumed. Calling a temporary lambda here would leave it dangling.
    auto everyFrame = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++frameSteps;
        }
    };
    auto realTime = [&]() -> Routine {
        co_await RealSeconds(0.1);
        ++realSteps;
    };
    auto endOfFrame = [&]() -> Routine {
        for (;;) {
            co_await EndOfFrame();
            ++endSteps;
        }
    };
    waiter->StartCoroutine(everyFrame());
    waiter->StartCoroutine(realTime());
    waiter->StartCoroutine(endOfFrame());
    Frames(1);
    // The counts after one ordinary frame serve as the baseline. Later checks compare against
    // them, so the test does not depend on how many steps the start itself takes.
    int updates = waiter->updates, late = waiter->lateUpdates, steps = frameSteps, ends = endSteps;

    app->setHeld(true);
    // The event is injected between frames and read straight after a single frame, because a key
    // counts as newly down only for the frame in which it arrived.
    app->Inject({InputEvent::Type::KeyDown, {}, KeyCode::P});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P)) << "keys still arrive";
    Frames(30); // past the real-time wait
    EXPECT_EQ(waiter->updates, updates);
    EXPECT_EQ(waiter->lateUpdates, late);
    EXPECT_EQ(frameSteps, steps);
    EXPECT_EQ(endSteps, ends);
    // The wait of 0.1 s has run out by now, but the sequence may not go on while the app is held.
    EXPECT_EQ(realSteps, 0);

    app->setHeld(false);
    Frames(1);
    // Exactly one more, although 31 frames went by during the hold: held frames are skipped and
    // not made up for afterwards.
    EXPECT_EQ(waiter->updates, updates + 1);
    EXPECT_EQ(frameSteps, steps + 1);
    EXPECT_EQ(endSteps, ends + 1);
    EXPECT_EQ(realSteps, 1) << "a deadline passed while held is met in the first frame after";
}

TEST_F(NextFrameStateTest, AQuietFrameWithNothingWaitingIsNotBusy) {
    FrameWaitState s = app->nextFrameState();
    EXPECT_FALSE(s.busy);
    // Infinity equals itself, so an exact comparison works for a deadline that does not exist.
    EXPECT_EQ(s.gameDeadline, kNever);
    EXPECT_EQ(s.realDeadline, kNever);
}

// A deadline `expected` seconds after `start`, or none (infinity).
void expectDeadline(double deadline, double start, double expected, const char* what) {
    // A missing deadline needs its own branch, since infinity minus a start time stays infinite
    // and two infinities have no usable difference to hold against a tolerance.
    if (std::isinf(expected))
        EXPECT_TRUE(std::isinf(deadline)) << what << ": " << deadline;
    else
        EXPECT_NEAR(deadline - start, expected, 1e-6) << what;
}

TEST_F(NextFrameStateTest, TimedWaitsGiveTheirDeadlinesAndFrameWaitsKeepFramesComing) {
    // Stays false through the whole test, so the sequence that waits on it is still waiting when
    // the state is read.
    bool flag = false;
    struct Case {
        const char* what;
        std::function<void()> start;
        bool busy;
        double gameAhead, realAhead; // from the time the wait starts
    };
    // Game waits must show up only in the game deadline and real waits only in the real one. A
    // condition gives neither and does not make the app busy, while waits for the next frame or
    // the end of the frame have no time to sleep to and so keep it busy.
    const Case cases[] = {
        {"seconds", [&] { waiter->StartCoroutine(waitSeconds(0.5)); }, false, 0.5, kNever},
        {"real seconds", [&] { waiter->StartCoroutine(waitRealSeconds(2)); }, false, kNever, 2},
        {"an invoke", [&] { waiter->Invoke([] {}, 1.5f); }, false, 1.5, kNever},
        {"a delayed destroy", [&] { Destroy(&GameObject::Create("doomed"), 0.75f); }, false, 0.75, kNever},
        {"a condition", [&] { waiter->StartCoroutine(waitUntil(flag)); }, false, kNever, kNever},
        {"the next frame", [&] { waiter->StartCoroutine(waitNextFrames()); }, true, kNever, kNever},
        {"the end of the frame", [&] { waiter->StartCoroutine(waitEndsOfFrames()); }, true, kNever, kNever},
    };
    for (const Case& c : cases) {
        // Both clocks are read before the wait starts. They stand still between frames, so the 0.5
        // s wait must report a deadline of exactly t + 0.5, however many frames run before the
        // state is read.
        double t = Time::time(), rt = Time::unscaledTime();
        c.start(); // between frames
        Frames(1);
        Frames(1); // the start itself was a change; this frame is quiet
        FrameWaitState s = app->nextFrameState();
        EXPECT_EQ(s.busy, c.busy) << c.what;
        expectDeadline(s.gameDeadline, t, c.gameAhead, c.what);
        expectDeadline(s.realDeadline, rt, c.realAhead, c.what);
        // Nothing may be left over for the next row, or its deadline would be mixed with this one.
        // Coroutines and invokes can be cancelled, but the delayed destroy has to run out, so the
        // frames below must cover its 0.75 s.
        waiter->StopAllCoroutines();
        waiter->CancelInvoke();
        Frames(60); // the delayed destroy is done
    }
}

// Under a full-screen overlay no game deadline comes, though the time scale reads 1: the
// window sleeps on real deadlines and events alone.
TEST_F(NextFrameStateTest, AnOverlayPauseStopsGameDeadlinesAsAScaleOfZeroDoes) {
    struct Case {
        const char* what;
        float scale;
        bool overlay;
        float expected;
    };
    // The third row is the telling one: the scale is set to 1, yet the state handed to the sleep
    // calculation must say 0, so that a game deadline is treated as never reached.
    for (Case c : {Case{"running", 1, false, 1},
                   {"a dialog's pause", 0, false, 0},
                   {"an overlay's pause", 1, true, 0},
                   {"both", 0, true, 0}}) {
        Time::setTimeScale(c.scale);
        // The hold is released again within the same round, so a row without an overlay does not
        // inherit it.
        if (c.overlay) Time::HoldOverlayPause();
        EXPECT_EQ(app->nextFrameState().timeScale, c.expected) << c.what;
        if (c.overlay) Time::ReleaseOverlayPause();
    }
}

TEST_F(NextFrameStateTest, AFrameThatChangedSomethingIsFollowedByAnother) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool busy;
    };
    // The order matters: the second row repeats the position that the first one set, and the
    // activation undoes the deactivation before it. Writing a value that is already there must not
    // count as a change.
    const Case cases[] = {
        {"a move",
         [&] {
             mover->setLocalPosition({10, 20, 0});
         },
         true},
        {"the same position again", [&] { mover->setLocalPosition(mover->localPosition()); }, false},
        {"a turn",
         [&] {
             mover->setLocalEulerAngles({0, 0, 30});
         },
         true},
        {"a deactivation", [&] { mover->gameObject().SetActive(false); }, true},
        {"an activation", [&] { mover->gameObject().SetActive(true); }, true},
        {"a new picture", [&] { GameObject::Create("new").AddComponent<Image>(); }, true},
        {"a click",
         [&] {
             // Input by itself is reason enough for another frame, whatever it hits.
             app->Click({5, 5});
         },
         true},
    };
    for (const Case& c : cases) {
        c.change();
        // The first frame takes the change in and must ask for a follow-up. The second finds
        // nothing new and must let the window sleep again, or one change would keep the loop
        // running for good.
        Frames(1);
        EXPECT_EQ(app->nextFrameState().busy, c.busy) << c.what;
        Frames(1);
        EXPECT_FALSE(app->nextFrameState().busy) << "the frame after " << c.what;
    }
}

// A bare condition does not keep frames coming, so a sequence that was just resumed has to.
// Otherwise the window could sleep while a condition that is already true waits to be looked at.
TEST_F(NextFrameStateTest, AResumedSequenceKeepsTheNextFrameComingForAConditionOnWhatItDid) {
    bool played = false;
    auto setter = [&]() -> Routine {
        co_await Seconds(0.1);
        played = true; // a plain field, as the game's turn flags are
    };
    bool seen = false;
    auto watcher = [&]() -> Routine {
        co_await Until([&] { return played; });
        seen = true;
    };
    // The watcher is started before the setter, so its condition may already have been looked at
    // in the frame in which the setter changes the field.
    waiter->StartCoroutine(watcher());
    waiter->StartCoroutine(setter());
    int frames = 0;
    // The limit of 20 frames turns a wait that never ends into a failed assertion instead of an
    // endless loop.
    while (!played && frames < 20)
        Frames(1), ++frames;
    ASSERT_TRUE(played);
    // If the watcher has already seen the change in the same frame, no further frame is owed and
    // the busy check does not apply.
    if (!seen) {
        EXPECT_TRUE(app->nextFrameState().busy) << "the condition must be looked at in the next frame";
        Frames(1);
    }
    EXPECT_TRUE(seen);
}

// Drawing on the software surface: a frame that changes nothing draws nothing.
class DrawnFramesTest : public EngineTest {
protected:
    DrawnFramesTest() {
        // The app made by the base fixture has to be gone before the next one is built. With the
        // assignment below alone, the new app would be constructed while the old one was still
        // alive.
        app.reset();
        AppOptions options;
        options.display = AppOptions::Display::Software;
        options.width = 320;
        options.height = 180;
        options.dataDir = data.path();
        app = std::make_unique<App>(options);
        LoadScene([this] {
            Transform& canvas = Canvas::Create("Canvas").transform();
            GameObject& a = GameObject::Create("image", &canvas);
            a.rectTransform().setSizeDelta({200, 100});
            image = &a.AddComponent<Image>();
            // The picture is made from pixels in memory, so the test needs no asset file.
            image->sprite = Sprite::FromPixels(PixelBuffer(8, 8, Color::Rgba8(200, 40, 40).packed()), "red");
            GameObject& t = GameObject::Create("label", &canvas);
            t.rectTransform().setSizeDelta({400, 80});
            t.transform().setLocalPosition({0, 200, 0});
            label = &t.AddComponent<Text>();
            label->text = "Deadwood 67";
        });
        // Lets the first pictures be drawn here, so that the counts in the tests start from a
        // settled screen.
        Frames(2);
    }
    Image* image = nullptr;
    Text* label = nullptr;
};

// Each row makes one change and counts the frames drawn because of it. Rows build on each other:
// both repeated values follow the row that set them, and the picture is activated again after its
// deactivation.
TEST_F(DrawnFramesTest, AFrameWithNoChangeDrawsNothingAndAChangeDrawsOnce) {
    auto other = Sprite::FromPixels(PixelBuffer(8, 8, Color::Rgba8(40, 40, 200).packed()), "blue");
    struct Case {
        const char* what;
        std::function<void()> change;
        int drawn;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"a move",
         [&] {
             image->transform().setLocalPosition({30, -20, 0});
         },
         1},
        {"the same position again",
         [&] {
             image->transform().setLocalPosition({30, -20, 0});
         },
         0},
        {"a text", [&] { label->text = "Deadwood 12"; }, 1},
        {"the same text again", [&] { label->text = "Deadwood 12"; }, 0},
        {"a sprite", [&] { image->sprite = other; }, 1},
        {"a colour", [&] { image->color = Color::Rgba8(255, 255, 255, 128); }, 1},
        {"a deactivation", [&] { image->gameObject().SetActive(false); }, 1},
        {"an activation", [&] { image->gameObject().SetActive(true); }, 1},
        {"a disabled widget", [&] { label->setEnabled(false); }, 1},
    };
    for (const Case& c : cases) {
        uint64_t before = app->framesDrawn();
        c.change();
        Frames(1);
        EXPECT_EQ(app->framesDrawn() - before, uint64_t(c.drawn)) << c.what;
        // Three more frames must leave the total where it was. For a move the count goes from n to
        // n + 1 in the first frame and is still n + 1 after the fourth.
        Frames(3);
        EXPECT_EQ(app->framesDrawn() - before, uint64_t(c.drawn)) << "the frames after " << c.what;
    }
}

TEST_F(DrawnFramesTest, TheSurfaceKeepsTheLastPictureThroughUndrawnFrames) {
    image->transform().setLocalPosition({-50, 10, 0});
    Frames(1);
    auto drawn = app->Screenshot();
    // The count is read after the screenshot, so only the five frames below can move it.
    uint64_t count = app->framesDrawn();
    Frames(5);
    // Without this the comparison of pixels would prove nothing, since a redrawn frame would look
    // the same too.
    ASSERT_EQ(app->framesDrawn(), count);
    auto kept = app->Screenshot();
    // Both results are dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(drawn && kept);
    EXPECT_EQ(drawn->pixels, kept->pixels);
}

} // namespace
