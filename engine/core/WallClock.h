#pragma once
// The calendar time the game's daily rules read (a quest day, a free spin a day). Tests set it;
// game logic never reads the system clock itself.
#include <chrono>
#include <optional>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now(); // the set time, or the system's
    // The local calendar date of Now() as year * 10000 + month * 100 + day (20261224).
    static int Today();
    static void Set(std::optional<TimePoint> time); // none: the system's time again
    static void Reset();                            // the system's time, as at launch
};

} // namespace engine
