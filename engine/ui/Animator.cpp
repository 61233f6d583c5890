/*
 * Eases values between 0 and 1 as named bools switch. Start puts each tween at its end state
 * without easing; Update then moves progress linearly and passes a smoothed value to the callback.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Animator::AddTween(std::string parameter, float seconds, std::function<void(float)> apply) {
    tweens_.push_back({std::move(parameter), seconds, std::move(apply)});
}

void Animator::SetBool(std::string_view parameter, bool value) {
    for (auto& [name, v] : params_)
        if (name == parameter) {
            v = value;
            return;
        }
    params_.emplace_back(std::string(parameter), value);
}

bool Animator::GetBool(std::string_view parameter) const {
    for (auto& [name, v] : params_)
        if (name == parameter) return v;
    // A parameter never set reads as false.
    return false;
}

void Animator::Start() {
    for (auto& t : tweens_) {
        t.progress = GetBool(t.parameter) ? 1.0f : 0.0f;
        t.apply(t.progress);
    }
}

void Animator::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (auto& t : tweens_) {
        float target = GetBool(t.parameter) ? 1.0f : 0.0f;
        // Exact comparison works because the clamp below lands on the target itself; a settled
        // tween makes no more calls.
        if (t.progress == target) continue;
        float step = t.seconds > 0 ? dt / t.seconds : 1.0f;
        t.progress =
            target > t.progress ? std::min(target, t.progress + step) : std::max(target, t.progress - step);
        // With 0.5 seconds and dt 0.1, progress goes from 0 to 0.2 and the callback gets 0.104.
        float s = t.progress * t.progress * (3 - 2 * t.progress);
        t.apply(s);
    }
}

} // namespace engine
