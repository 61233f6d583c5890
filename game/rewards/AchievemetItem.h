#pragma once
// One row of the achievements or the quests panel: title, description, reward, the count
// against the condition and the claim button.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/rewards/Achievement.h"

class AchievemetItem : public engine::Behaviour {
public:
    engine::SpritePtr btnDisable, btnEnable; // the claim button's look: not ready / ready
    engine::Text *achivementName = nullptr, *description = nullptr, *rewardText = nullptr,
                 *condition = nullptr;   // the count text, such as 3/10
    engine::Image* icon = nullptr;       // set by the template, never changed
    engine::Image* bar = nullptr;        // the count as a filled bar
    engine::GameObject* claim = nullptr; // the claim button, with its caption as a child text

    int id = 0;
    std::string nameId;
    int reward = 0;
    int progress = 0;
    bool isDone = false;
    bool isClaimed = true;                               // until set up
    AchievementSystem::Achievement* achivemet = nullptr; // the entry shown, owned by the panel

    void setUpAchivement();
    void claimAchivement(); // pays once, only when the row is done and the record not claimed
    void saveValue(const std::string& id, int value);

protected:
    void Awake() override;

private:
    void showButton(bool ready, TextKey caption);
    void showCount(int count);
    engine::Subscription clicked_;
};
