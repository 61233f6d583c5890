#pragma once
// The daily quests panel over the main menu: the day's three quests.
#include "engine/core/GameObject.h"

namespace scenes {

// Returned inactive; the menu opens it, and each opening runs the day's rule.
engine::GameObject& BuildQuestsPanel(engine::Transform& canvas);

} // namespace scenes
