#pragma once
// Game time and real time. Game time is scaled by timeScale (0 pauses it); real time is not.
// An overlay that covers the whole screen (a full-screen ad) holds a pause of its own beside
// timeScale: game time stands still while any is held, whatever the scale, so a dialog that
// sets the scale and an overlay that comes and goes never undo each other's pause.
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

    // The overlay pause: counted, so overlays may nest; it takes effect from the next frame.
    static void HoldOverlayPause();
    static void ReleaseOverlayPause();
    static bool overlayPaused();
    // The scale game time advances at now: timeScale times speed, or 0 under an overlay pause.
    static float effectiveTimeScale();

    // A game's speed setting: a factor on game time beside timeScale, so a dialog that stops
    // and resumes the clock (scale 0, then 1) keeps the speed. Real time runs as it does; a
    // wait in real seconds that belongs to the sped-up play divides by it. 1 at launch.
    static float speed();
    static void setSpeed(float factor);

    // Frame loop side. Reset goes back to no time passed at a time scale of 1; with the
    // default step, that is the launch state.
    static void Reset(float firstStep = 1.0f / 60);
    static void Advance(float realSeconds);
    // Time that passes between frames without one: the window slept while nothing changed.
    static void Skip(double realSeconds);
};

} // namespace engine
