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

    // Frame loop side. Reset goes back to no time passed at a time scale of 1; with the
    // default step, that is the launch state.
    static void Reset(float firstStep = 1.0f / 60);
    static void Advance(float realSeconds);
    // Time that passes between frames without one: the window slept while nothing changed.
    static void Skip(double realSeconds);
};

} // namespace engine
