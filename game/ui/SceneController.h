#pragma once
// Kept across scene loads: switches scenes behind a loading screen and puts the chosen
// background and table pictures on every scene.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"

class SceneController : public engine::Behaviour {
public:
    static engine::Ref<SceneController> instance() { return _instance; }
    static inline const std::string BackTag = "Background";
    static inline const std::string GAME = "Game";
    static inline const std::string MAINMENU = "MainMenu";
    // Set by the command line's --debug-log: the controller leaves the debug log on.
    static inline bool keepDebugLog = false;
    static void ResetStatics(); // back to the values at launch

    engine::GameObject* loadingScreen = nullptr;
    std::vector<engine::SpritePtr> BackgroundSprite; // by UserPrefs::Background
    std::vector<engine::SpritePtr> TableSprite;      // by UserPrefs::Tabel
    bool isLoading = false;

    void LoadScene(const std::string& name);
    void ChangeBackground();
    void ChangeTable();
    void fontsChanged();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LoadSceneWithName(std::string name);
    void OnSceneLoded(const engine::Scene& scene);
    static inline engine::Ref<SceneController> _instance;
    engine::Subscription loaded_;
};
