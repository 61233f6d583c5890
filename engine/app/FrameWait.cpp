/*
 * Picks the sleep before the next frame as the nearest of the two deadlines and the idle cap.
 */
#include "engine/app/FrameWait.h"

#include <algorithm>

namespace engine {

double SecondsUntilNextFrame(const FrameWaitState& s, double maxIdle) {
    if (s.busy) return 0;
    double wait = maxIdle;
    // At a timeScale of 0.5, 0.1 game seconds left take 0.2 real seconds; the check also avoids
    // dividing by 0.
    if (s.timeScale > 0) wait = std::min(wait, (s.gameDeadline - s.gameTime) / double(s.timeScale));
    wait = std::min(wait, s.realDeadline - s.realTime);
    return std::max(0.0, wait);
}

} // namespace engine
