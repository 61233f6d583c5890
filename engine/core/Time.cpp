/*
 * Keeps one process-wide clock, which Advance moves by a frame and Skip moves between frames. Both
 * add real seconds unchanged to unscaledTime and scaled seconds to time; scale, speed and overlay
 * holds are combined in effectiveTimeScale.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
struct Clock {
    float delta = 1.0f / 60, unscaledDelta = 1.0f / 60, scale = 1, speed = 1;
    double time = 0, unscaledTime = 0;
    uint64_t frames = 0;
    int overlayHolds = 0;
} g_clock;
} // namespace

float Time::deltaTime() {
    return g_clock.delta;
}
float Time::unscaledDeltaTime() {
    return g_clock.unscaledDelta;
}
double Time::time() {
    return g_clock.time;
}
double Time::unscaledTime() {
    return g_clock.unscaledTime;
}
uint64_t Time::frameCount() {
    return g_clock.frames;
}
float Time::timeScale() {
    return g_clock.scale;
}
void Time::setTimeScale(float scale) {
    g_clock.scale = scale < 0 ? 0 : scale;
}

void Time::HoldOverlayPause() {
    ++g_clock.overlayHolds;
}
void Time::ReleaseOverlayPause() {
    // A surplus release is ignored, so it can't cancel out a later hold.
    if (g_clock.overlayHolds > 0) --g_clock.overlayHolds;
}
bool Time::overlayPaused() {
    return g_clock.overlayHolds > 0;
}
float Time::effectiveTimeScale() {
    return overlayPaused() ? 0 : g_clock.scale * g_clock.speed;
}

float Time::speed() {
    return g_clock.speed;
}
void Time::setSpeed(float factor) {
    // Zero or less falls back to 1, so speed can't be used to pause.
    g_clock.speed = factor > 0 ? factor : 1;
}

void Time::Reset(float firstStep) {
    g_clock = Clock{};
    // Code that runs before the first frame (a scene's Awake) already sees a frame's length.
    g_clock.delta = g_clock.unscaledDelta = firstStep;
}

void Time::Advance(float realSeconds) {
    ++g_clock.frames;
    g_clock.unscaledDelta = realSeconds;
    // With scale 0.5 and speed 3, a 0.02 second frame adds 0.03 game seconds; under an overlay
    // hold it adds 0.
    g_clock.delta = realSeconds * effectiveTimeScale();
    g_clock.time += g_clock.delta;
    g_clock.unscaledTime += realSeconds;
}

void Time::Skip(double realSeconds) {
    if (!(realSeconds > 0)) return;
    // The frame count and both deltas stay as they were, so no new frame is seen until Advance.
    g_clock.time += realSeconds * effectiveTimeScale();
    g_clock.unscaledTime += realSeconds;
}

} // namespace engine
