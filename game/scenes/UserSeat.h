#pragma once
#include "engine/core/Transform.h"

class User;

namespace scenes {
// The human's seat at the bottom: the hand, the name and counts, and the turn's controls.
User& BuildUserSeat(engine::Transform& canvas);
} // namespace scenes
