#pragma once
// The magic chest's window over the main menu, and the chest behind it that counts down while
// the menu is open, whether the window is shown or not.
#include "engine/core/GameObject.h"

namespace scenes {
// Builds the chest under `canvas` and returns its window, made inactive and opened by
// activating it.
engine::GameObject& BuildChestPanel(engine::Transform& canvas);
} // namespace scenes
