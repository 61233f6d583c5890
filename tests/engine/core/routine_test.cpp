// Timed sequences on the fixed 60 fps clock.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Steps the engine by hand and checks in which frame, and in what order, each kind of wait resumes
// a sequence. The fixture's scene holds one Host, which adds nothing to Behaviour and merely owns
// the sequences; they report through references to a trace, flag or counter that the test reads
// after Frames. Whatever a sequence refers to must outlive every frame that can resume it. One
// frame is 1/60 s, so a second takes 60 frames, and most tests stop one frame short before
// checking the last.
class Host : public Behaviour {};

class RoutineTest : public EngineTest {
protected:
    RoutineTest() {
        // The members' initialisers have already run when this body does, so the pointer the
        // builder stores is not reset to null.
        LoadScene([this] { host = &GameObject::Create("host").AddComponent<Host>(); });
    }
    Host* host = nullptr;
    std::vector<std::string> trace;
};

Routine record(std::vector<std::string>& trace) {
    trace.push_back("body");
    co_await NextFrame();
    trace.push_back("frame " + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    trace.push_back("end of frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, BodyRunsAtOnceThenEachWaitResumesInItsPlace) {
    uint64_t f = Time::frameCount();
    // Runs the sequence up to its first co_await before returning, hence "body" in the trace with
    // no frame stepped.
    host->StartCoroutine(record(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"body"}));
    Frames(1);
    // Both entries carry the same number: a wait for the end of the frame, begun in the middle of
    // frame f + 1, ends in that frame and not in the next.
    EXPECT_EQ(trace, (std::vector<std::string>{"body", "frame " + std::to_string(f + 1),
                                               "end of frame " + std::to_string(f + 1)}));
}

TEST_F(RoutineTest, EndOfFrameComesAfterDrawingAndLateUpdate) {
    struct Late : Behaviour {
        std::vector<std::string>* trace;
        void LateUpdate() override { trace->push_back("late"); }
    };
    GameObject::Create("late").AddComponent<Late>().trace = &trace;
    Frames(1); // its Start
    auto r = [](std::vector<std::string>& t) -> Routine {
        co_await EndOfFrame();
        t.push_back("end");
    };
    host->StartCoroutine(r(trace));
    // The frame that ran Start also logged a "late", which would otherwise come first in the list.
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"late", "end"}));
}

TEST_F(RoutineTest, GameSecondsStandStillWhileTimeIsPausedButRealSecondsRun) {
    bool game = false, real = false;
    auto wait = [](bool& flag, bool useReal) -> Routine {
        if (useReal)
            co_await RealSeconds(1);
        else
            co_await Seconds(1);
        flag = true;
    };
    host->StartCoroutine(wait(game, false));
    host->StartCoroutine(wait(real, true));
    // Set after both waits began, so a wait has to follow its clock frame by frame and can't
    // settle its end in real time beforehand.
    Time::setTimeScale(0);
    Frames(59);
    EXPECT_FALSE(real);
    Frames(1);
    EXPECT_TRUE(real);
    Frames(600);
    EXPECT_FALSE(game);
    Time::setTimeScale(1);
    // None of the 660 paused frames counted, so the game wait still needs its full 60: 59 are too
    // few, the next one ends it.
    Frames(59);
    EXPECT_FALSE(game);
    Frames(1);
    EXPECT_TRUE(game);
}

// A dialog pauses through the time scale and a full-screen overlay through a pause of its own:
// game time runs only when neither holds it, whichever comes or goes first.
TEST_F(RoutineTest, TheOverlayPauseAndTheTimeScaleNeverUndoEachOther) {
    enum Step { Hold, Release, Scale0, Scale1 };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool runs; // game time advances after the steps
    };
    // Holds are counted and the count stops at zero. Hold, Hold, Release leaves one, so time
    // stands; Release, Hold goes 0, 0, 1 and also stands, where a count allowed to fall to -1
    // would end at 0 and run.
    const Case cases[] = {
        {"an overlay alone", {Hold}, false},
        {"an overlay comes and goes", {Hold, Release}, true},
        {"the dialog resumes under an overlay", {Hold, Scale0, Scale1}, false},
        {"the overlay goes while the dialog asks", {Scale0, Hold, Release}, false},
        {"both answered, the overlay last", {Scale0, Hold, Scale1, Release}, true},
        {"two overlays, one gone", {Hold, Hold, Release}, false},
        {"a release with nothing held keeps no credit", {Release, Hold}, false},
    };
    for (const Case& c : cases) {
        for (Step s : c.steps)
            switch (s) {
            case Hold:
                Time::HoldOverlayPause();
                break;
            case Release:
                Time::ReleaseOverlayPause();
                break;
            case Scale0:
                Time::setTimeScale(0);
                break;
            case Scale1:
                Time::setTimeScale(1);
                break;
            }
        double before = Time::time();
        Frames(1);
        EXPECT_EQ(Time::deltaTime(), c.runs ? 1.0f / 60 : 0.0f) << c.what;
        // The step is the float 1.0f / 60 widened to double; 1.0 / 60 worked out in double differs
        // in its later digits and would fail this exact comparison.
        EXPECT_EQ(Time::time() - before, c.runs ? double(1.0f / 60) : 0.0) << c.what;
        EXPECT_EQ(Time::unscaledDeltaTime(), 1.0f / 60) << c.what << ": real time always runs";
        // Some cases end with a hold or a zero scale in place, and both are global: left alone
        // they would pause the next case.
        while (Time::overlayPaused())
            Time::ReleaseOverlayPause();
        Time::setTimeScale(1);
    }
}

TEST_F(RoutineTest, GameSecondsWaitOutAnOverlayAndRealSecondsDoNot) {
    bool game = false, real = false;
    auto wait = [](bool& flag, bool useReal) -> Routine {
        if (useReal)
            co_await RealSeconds(1);
        else
            co_await Seconds(1);
        flag = true;
    };
    host->StartCoroutine(wait(game, false));
    host->StartCoroutine(wait(real, true));
    Frames(30); // half the game second passes before the overlay
    Time::HoldOverlayPause();
    // These 30 frames complete the real second, 30 + 30 = 60, while the game wait stays at 30.
    Frames(30);
    EXPECT_TRUE(real);
    Frames(600);
    EXPECT_FALSE(game);
    EXPECT_EQ(Time::timeScale(), 1) << "the scale is the dialogs' own";
    Time::ReleaseOverlayPause();
    // Time counted before the overlay is kept: 30 + 29 = 59 frames are not enough, and one more
    // makes the second.
    Frames(29);
    EXPECT_FALSE(game);
    Frames(1);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, UntilResumesInTheFirstFrameTheConditionHolds) {
    bool open = false, done = false;
    auto r = [](bool& o, bool& d) -> Routine {
        // The condition reads the flag through a reference, so it sees a change made after the
        // wait began.
        co_await Until([&] { return o; });
        d = true;
    };
    host->StartCoroutine(r(open, done));
    Frames(5);
    EXPECT_FALSE(done);
    open = true;
    Frames(1);
    EXPECT_TRUE(done);
}

// The name is copied into the sequence's own frame, so it is still there for the last entry after
// the waits.
Routine child(std::vector<std::string>& t, std::string name, int frames) {
    t.push_back(name + " starts");
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    t.push_back(name + " ends");
}

Routine parent(std::vector<std::string>& t, int frames) {
    co_await child(t, "child", frames);
    t.push_back("parent resumes");
    co_await child(t, "instant", 0); // finished before the await: no suspension at all
    t.push_back("parent ends");
}

TEST_F(RoutineTest, NestedAwaitsInBothOrdersOfCompletion) {
    // With 0 the whole chain finishes inside StartCoroutine; with 3 the parent is resumed in the
    // very frame its child ends. The trace must be the same.
    for (int frames : {0, 3}) {
        trace.clear();
        host->StartCoroutine(parent(trace, frames));
        Frames(frames);
        EXPECT_EQ(trace, (std::vector<std::string>{"child starts", "child ends", "parent resumes",
                                                   "instant starts", "instant ends", "parent ends"}))
            << frames << " frames";
    }
    EXPECT_EQ(app->scheduler().waitingCount(), 0u);
}

Routine deep(int depth, int& leaves) {
    if (depth == 0) {
        co_await NextFrame();
        ++leaves;
        co_return;
    }
    // Only the innermost sequence waits for a frame; when it ends, each of the 3000 around it
    // resumes and ends in turn. If every resume were a call nested in the one before, the stack
    // would grow with the depth.
    co_await deep(depth - 1, leaves);
}

TEST_F(RoutineTest, LongChainsOfNestedSequencesKeepTheStackFlat) {
    int leaves = 0;
    for (int i = 0; i < 20; ++i)
        host->StartCoroutine(deep(3000, leaves));
    Frames(1);
    EXPECT_EQ(leaves, 20);
}

TEST_F(RoutineTest, SequenceOfADestroyedOwnerNeverResumes) {
    bool resumed = false;
    auto waitThenSet = [](bool& flag) -> Routine {
        co_await Seconds(0.5);
        flag = true;
    };
    auto nested = [&](bool& flag) -> Routine { co_await waitThenSet(flag); };
    GameObject& owner = GameObject::Create("owner");
    auto& b = owner.AddComponent<Host>();
    b.StartCoroutine(waitThenSet(resumed));
    b.StartCoroutine(nested(resumed));
    // The nested pair counts once: the inner sequence waits on the scheduler, the outer one only
    // on the inner.
    EXPECT_EQ(app->scheduler().waitingCount(), 2u);
    Destroy(owner);
    Frames(60);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(app->scheduler().waitingCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsSequencesAndStopAllWorksFromInside) {
    int steps = 0;
    auto loop = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    host->StartCoroutine(loop(steps));
    Frames(3);
    // One step at the start and one in each of three frames.
    EXPECT_EQ(steps, 4);
    host->gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(steps, 4);
    // Activating the object again doesn't revive the stopped loop: the only further step, from 4
    // to 5, is the one selfStop makes.
    host->gameObject().SetActive(true);
    auto selfStop = [](Host& h, int& n) -> Routine {
        co_await NextFrame();
        ++n;
        h.StopAllCoroutines(); // ends this very sequence
        co_await NextFrame();
        n += 100;
    };
    host->StartCoroutine(selfStop(*host, steps));
    Frames(3);
    EXPECT_EQ(steps, 5);
}

TEST_F(RoutineTest, FaultInASequenceEndsOnlyThatSequence) {
    int other = 0;
    auto faulty = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    auto steady = [](int& n) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            ++n;
        }
    };
    host->StartCoroutine(faulty());
    host->StartCoroutine(steady(other));
    Frames(3);
    // Its three steps fall in frames 1 to 3, and the other sequence throws in frame 1, so all
    // three show that the fault stayed with its own sequence.
    EXPECT_EQ(other, 3);
    EXPECT_TRUE(Logged("boom"));
}

TEST_F(RoutineTest, InvokeCallsAfterGameSecondsAndCancelInvokeDropsIt) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.5f);
    EXPECT_TRUE(host->IsInvoking());
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking());
    host->Invoke([&] { ++calls; }, 0.5f);
    host->CancelInvoke();
    // Twice the delay, so a call that was merely late would show.
    Frames(60);
    EXPECT_EQ(calls, 1);
}

// A move written the way the table's motion helper writes it: t += deltaTime / duration,
// smoothstep, one step per frame.
Routine smoothMove(Transform& t, Vec3 from, Vec3 to, float duration, int& frames) {
    float u = 0;
    do {
        // With a duration of 0.075 s a frame adds about 0.222, giving 0.222, 0.444, 0.667, 0.889
        // and 1.111: the fifth step is the first to pass 1. The first step runs inside
        // StartCoroutine and uses the delta of the frame before.
        u += Time::deltaTime() / duration;
        float c = Clamp01(u);
        // At the fourth step c = 0.889 gives s = 0.966, short of the target; at the fifth c is
        // clamped to 1 and s is exactly 1, so the position lands on the target without rounding.
        float s = Clamp01(c * c * (3 - 2 * c));
        t.setLocalPosition(from + (to - from) * s);
        ++frames;
        // The wait comes before the loop's test, so the sequence ends one frame after its last
        // step, without moving again.
        co_await NextFrame();
    } while (u < 1);
}

TEST_F(RoutineTest, SmoothMoveOfThreeFrameLengthsEndsOnItsFifthFrameExactlyOnTarget) {
    int frames = 0;
    Transform& t = host->transform();
    Vec3 to{300, -120, 0};
    host->StartCoroutine(smoothMove(t, {0, 0, 0}, to, 0.075f, frames));
    Frames(3);
    EXPECT_EQ(frames, 4);
    EXPECT_NE(t.localPosition(), to);
    Frames(1);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(t.localPosition(), to);
    Frames(3);
    EXPECT_EQ(frames, 5);
}

} // namespace
