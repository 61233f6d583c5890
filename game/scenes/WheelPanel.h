#pragma once
// The fortune wheel's panel over the main menu.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Built inactive, with its FortuneWheelManager on the returned object; activating it opens it.
engine::GameObject& BuildWheelPanel(engine::Transform& canvas);

} // namespace scenes
