/*
 * Holds one controller across scenes and runs each scene change as a coroutine. LoadScene shows
 * the loading screen, starts the load and waits on isLoading. The sceneLoaded event reaches
 * OnSceneLoded, which sets the background and clears the flag, and the coroutine then hides the
 * screen.
 */
#include "game/ui/SceneController.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"
#include "game/profile/UserPrefs.h"

void SceneController::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject()); // the first controller stays
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (loadingScreen) loadingScreen->SetActive(false);
    engine::Application::setScreenNeverSleeps(true);
    engine::Application::setTargetFrameRate(60);
    engine::Input::setMultiTouchEnabled(false);
    // keepDebugLog has to be set before this runs, as it is read only here.
    if (!keepDebugLog) engine::Debug::setLogEnabled(false);
}

void SceneController::OnEnable() {
    // The handler captures this, so the subscription is kept in loaded_ and dropped in OnDisable.
    loaded_ =
        engine::SceneManager::sceneLoaded().Subscribe([this](const engine::Scene& s) { OnSceneLoded(s); });
}

void SceneController::OnDisable() {
    loaded_.reset();
}

void SceneController::LoadScene(const std::string& name) {
    StartCoroutine(LoadSceneWithName(name));
}

// The name is taken by value because the coroutine still needs it after LoadScene has returned and
// the caller's string may be gone.
engine::Routine SceneController::LoadSceneWithName(std::string name) {
    if (loadingScreen) loadingScreen->SetActive(true);
    // Gives the loading screen a frame to be drawn before the load starts.
    co_await engine::NextFrame();
    engine::SceneManager::LoadScene(name);
    isLoading = true;
    while (isLoading)
        co_await engine::NextFrame();
    if (loadingScreen) loadingScreen->SetActive(false);
}

void SceneController::OnSceneLoded(const engine::Scene& scene) {
    ChangeBackground();
    isLoading = false;
    if (scene.name() == MAINMENU) engine::AdsService::instance().HideBanner();
}

namespace {
// The picture of every object with `tag`; failures are logged, pictures already set stay.
void applyTagged(const std::string& tag, const std::vector<engine::SpritePtr>& sprites, int id, bool all) {
    // Errors end here: one escaping from ChangeBackground would keep OnSceneLoded from clearing
    // isLoading, and the loading screen would stay up.
    try {
        auto tagged = engine::GameObject::FindGameObjectsWithTag(tag);
        if (tagged.empty()) throw std::runtime_error("no object is tagged " + tag);
        // With 3 sprites ids 0 to 2 pass; 3 or -1 is logged and no picture changes.
        if (id < 0 || id >= int(sprites.size()))
            throw std::out_of_range("Index was outside the bounds of the array: " + std::to_string(id));
        for (auto* go : tagged) {
            auto* image = go->GetComponent<engine::Image>();
            if (!image) throw std::runtime_error(go->name() + " has no image");
            image->sprite = sprites[size_t(id)];
            if (!all) break;
        }
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Exception :") + e.what());
    }
}
} // namespace

void SceneController::ChangeBackground() {
    applyTagged(BackTag, BackgroundSprite, UserPrefs::Background(), true);
}
void SceneController::ChangeTable() {
    applyTagged("Table", TableSprite, UserPrefs::Tabel(), false);
}

void SceneController::fontsChanged() {
    if (loadingScreen) loadingScreen->SetActive(true);
    gameObject().BroadcastMessage("setFonts");
    if (loadingScreen) loadingScreen->SetActive(false);
}

void SceneController::ResetStatics() {
    keepDebugLog = false;
    _instance = nullptr;
}
