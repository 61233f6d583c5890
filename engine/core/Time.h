#pragma once
// Game time and real time. Game time is scaled by timeScale (0 pauses it); real time is not.
// The headless clock advances a fixed step per frame; the window clock measures real frames.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();         // game seconds of this frame
    static float unscaledDeltaTime(); // real seconds of this frame
    static double time();             // game seconds since start
    static double unscaledTime();     // real seconds since start
    static uint64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);

    // Frame loop side.
    static void Reset(float firstStep);
    static void Advance(float realSeconds);
};

} // namespace engine
