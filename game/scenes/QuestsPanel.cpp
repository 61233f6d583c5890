// The daily quests panel: the pool of assets/quests.json, three of it shown each day.
#include "game/scenes/QuestsPanel.h"

#include "game/rewards/DailyQuest.h"
#include "game/scenes/AchievementsPanel.h"

using namespace engine;

namespace scenes {

GameObject& BuildQuestsPanel(Transform& canvas) {
    RewardBoard board = BuildRewardBoard(canvas, "Quests", "reward_quests_title"_key);
    auto& quests = board.root->AddComponent<DailyQuest>();
    quests.AchievementBoard = board.root;
    quests.Content = board.content;
    quests.rowTemplate = RewardRowTemplate(Color::Rgba8(80, 160, 240));
    // A broken file has said why in the log; the panel opens empty and the menu goes on.
    if (auto pool = AchievementSystem::LoadList("quests", "quests", 3)) quests.achivement = *pool;
    return *board.root;
}

} // namespace scenes
