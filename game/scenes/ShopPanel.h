#pragma once
// The theme shop over the main menu: tabs of card faces, card backs, backgrounds and tables,
// each a scrolling list of rows, and the purchase popup. Built inactive; the menu opens it.
#include "engine/core/GameObject.h"

namespace scenes {
engine::GameObject& BuildShopPanel(engine::Transform& canvas);
void ResetShopPictures(); // drawn again on next use, for a later renderer
} // namespace scenes
