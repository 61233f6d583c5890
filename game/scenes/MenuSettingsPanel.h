#pragma once
// The main menu's settings: a control at the right edge, the panel that slides in with the
// sound and hints switches and the language buttons, and the language choice of the very
// first launch.
#include "engine/core/GameObject.h"
#include "game/ui/Settings.h"

namespace scenes {

Settings& BuildMenuSettings(engine::Transform& canvas);
// Made closed; the profile shows it while no language is stored.
engine::GameObject& BuildLanguagePanel(engine::Transform& canvas, Settings& settings);

} // namespace scenes
