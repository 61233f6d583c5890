/*
 * Serves the current time from an override in g_set, or from the system clock while that is empty.
 */
#include "engine/core/WallClock.h"

#include <ctime>

namespace engine {
namespace {
std::optional<WallClock::TimePoint> g_set;
} // namespace

WallClock::TimePoint WallClock::Now() {
    return g_set ? *g_set : std::chrono::system_clock::now();
}

int WallClock::Today() {
    std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void WallClock::Set(std::optional<TimePoint> time) {
    g_set = time;
}

void WallClock::Reset() {
    g_set.reset();
}

} // namespace engine
