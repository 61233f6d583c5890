#include "game/table/RotationAnimation.h"

#include "engine/core/Time.h"

void RotationAnimation::Update() {
    float angle = speed * engine::Time::deltaTime();
    // With y up, a positive turn about the screen's axis is anticlockwise.
    if (ClockWise) ClockWise->transform().Rotate({0, 0, -angle});
    if (AntiClockWise) AntiClockWise->transform().Rotate({0, 0, angle});
}
