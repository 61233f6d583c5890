#pragma once
// The exit popup: the maker's other apps, and the button that quits. The list is filled from
// the catalogue manager ("API-1") each time the popup opens, never twice over.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/online/MoreAppsGameData.h"

namespace engine {
class GameObject;
class Transform;
class ScrollRect;
class CanvasGroup;
} // namespace engine

class MoreGamesDataManager;

class MoreGames : public engine::Behaviour {
public:
    // The popup was opened with a catalogue to show, and should (re)build its list.
    static inline bool isLoaded = false;
    static inline bool startLoading = false;
    static void ResetStatics(); // back to the values at launch

    bool isGamePortrait = false;
    engine::GameObject* portraitPanel = nullptr;
    engine::GameObject* landscapePanel = nullptr;
    engine::Transform* portraitContent = nullptr;
    engine::Transform* landscapeContent = nullptr;
    engine::Template rowTemplate; // builds a row with a MoreAppsData
    engine::GameObject* spinner = nullptr;
    engine::GameObject* Loader = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Ref<MoreGamesDataManager> moreGamesDataManager;
    bool isVisible = false;
    bool IsCall = false;

    void OnEnable() override;
    void OnDisable() override;
    // The popup is shown again (it stays active, hidden by its canvas group): fill it anew.
    void Open();
    void NewSettingUp();
    void PopupOn(engine::Transform& popup, bool isOn);
    void Close();
    void Exit(); // quits the app
    bool CheckAllAppsLoaded() const;
    // The second way of filling, through the list file "/App_Data.json" in the data folder.
    void SetupGames();

private:
    engine::Routine Opening();
    engine::Transform* container() const;
    void fill(const std::vector<MoreAppsGameData>& apps);
    bool opening_ = false;
};
