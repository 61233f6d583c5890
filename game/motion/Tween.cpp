/*
 * Moves, turns and scales a transform by adding up frame time and setting an in-between value on
 * each pass. Move and Rotate count progress up to 1, while ScaleTo counts the remaining seconds
 * down.
 */
#include "game/motion/Tween.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

using engine::Vec3;

namespace motion {

// Slow at both ends: 0.25 gives 0.0625 * 2.5, about 0.16, and 0.5 gives 0.5.
float Ease(float t) {
    float c = engine::Clamp01(t);
    return engine::Clamp01(c * c * (3 - 2 * c));
}

engine::Routine Move(T target, Vec3 from, Vec3 to, float value, Pace pace, Step step) {
    // Progress per second: a time of 0.5 gives 2, and a speed of 200 over a distance of 400 gives
    // 0.5, so two seconds.
    float rate = pace == Pace::Time ? 1 / value : value / Vec3::Distance(from, to);
    float progress = 0;
    do {
        // An infinite rate (no time, or no distance) ends on the first step.
        progress += std::isinf(rate) ? 1.0f : engine::Time::deltaTime() * rate;
        Vec3 at = from + (to - from) * Ease(progress);
        if (step == Step::EndOfFrame) {
            try {
                target->setPosition(at);
            } catch (const engine::MissingReferenceException&) {
                engine::Debug::Log("Miising Refference Exception At MoveOnject ");
            }
            co_await engine::EndOfFrame();
        } else {
            target->setPosition(at);
            co_await engine::NextFrame();
        }
    } while (progress < 1);
}

engine::Routine Rotate(T target, Vec3 degrees, float seconds) {
    engine::Quat start = target->rotation();
    engine::Quat end = start * engine::Quat::Euler(degrees.x, degrees.y, degrees.z);
    float rate = 1 / seconds, progress = 0;
    do {
        if (!target) co_return; // a pile card taken while it still settles
        progress += std::isinf(rate) ? 1.0f : engine::Time::deltaTime() * rate;
        target->setRotation(engine::Quat::Slerp(start, end, engine::Clamp01(progress)));
        co_await engine::EndOfFrame();
    } while (progress < 1);
}

engine::Routine ScaleTo(T target, Vec3 to, float seconds, float delay) {
    if (delay > 0) co_await engine::Seconds(delay);
    // Read after the delay, so a scale changed while waiting is the starting point.
    Vec3 from = target->localScale();
    float remaining = seconds;
    while (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        // Runs backwards from `to`: with 0.5 of 2 seconds left, a quarter of the way back to
        // `from`.
        target->setLocalScale(Vec3::Lerp(to, from, engine::Clamp01(remaining / seconds)));
        co_await engine::NextFrame();
    }
    // Sets the exact end, and is the only step when `seconds` is zero.
    target->setLocalScale(to);
}

} // namespace motion
