#pragma once
// Where a seat's boot chip starts and where its declarations show, set by the scene: the
// seat's own origin is under its name panel or its hand, which neither may cover.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class SeatPoints : public engine::Behaviour {
public:
    engine::Transform* chip = nullptr;    // none: the seat itself
    engine::Transform* declare = nullptr; // none: the seat itself
};
