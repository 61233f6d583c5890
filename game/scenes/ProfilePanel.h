#pragma once
// The profile panel of the main menu, made closed: the picture, the name and its editing, the
// balance and the counters, and the avatar list with the player's photo.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/profile/UserProfileManager.h"

namespace scenes {

// It and its list of photos go into `panels`, for the back key.
engine::GameObject& BuildProfilePanel(engine::Transform& canvas, UserProfileManager& profile,
                                      std::vector<engine::GameObject*>& panels);

} // namespace scenes
