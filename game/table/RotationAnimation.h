#pragma once
// A steady spinner: turns one object clockwise and another anticlockwise.
#include "engine/core/Behaviour.h"

class RotationAnimation : public engine::Behaviour {
public:
    engine::GameObject* ClockWise = nullptr;
    engine::GameObject* AntiClockWise = nullptr;
    float speed = 50; // degrees per second

protected:
    void Update() override;
};
