#pragma once
// The achievements panel over the main menu, and the parts the quests panel shares with it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "game/localization/LocalizationManager.h"

namespace scenes {

// Returned inactive; the menu opens it.
engine::GameObject& BuildAchievementsPanel(engine::Transform& canvas);

// A row of the rewards lists: an icon, the title and description, the count with its bar,
// the reward and the claim button.
engine::Template RewardRowTemplate(engine::Color iconColour);
// The modal panel both lists use: a shade, the panel with its title and Close button, and
// a scroll view whose content takes the rows.
struct RewardBoard {
    engine::GameObject* root = nullptr;
    engine::Transform* content = nullptr;
};
RewardBoard BuildRewardBoard(engine::Transform& canvas, const std::string& name, TextKey title);

} // namespace scenes
