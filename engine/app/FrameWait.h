#pragma once
// How long the window may sleep before its next frame. A frame in which something changed,
// or after which a timed sequence waits for the next frame, is followed at the display rate;
// otherwise nothing can change before the earliest timed wait ends or an event arrives, so
// the window sleeps until then, waking at least every kMaxIdleSeconds for code that
// watches the clock in Update.
#include <limits>

namespace engine {

struct FrameWaitState {
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    bool busy = false;            // a change this frame, or a wait for the next frame, a start, a load
    float timeScale = 1;          // game deadlines never come while it is 0
    double gameTime = 0;          // Time::time() now
    double gameDeadline = kNever; // earliest game-time wait: Seconds, Invoke, a delayed Destroy
    double realTime = 0;          // Time::unscaledTime() now
    double realDeadline = kNever; // earliest RealSeconds wait
};

constexpr double kMaxIdleSeconds = 0.25;

// Real seconds until the next frame is due: 0 for at once (the display rate paces it), at
// most `maxIdle`.
double SecondsUntilNextFrame(const FrameWaitState& state, double maxIdle = kMaxIdleSeconds);

} // namespace engine
