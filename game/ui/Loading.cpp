#include "game/ui/Loading.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Http.h"
#include "engine/platform/Network.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/SceneController.h"
#include "game/ui/Toast.h"

using engine::AdsService;

engine::Slider* Loading::bar() {
    return GetComponent<engine::Slider>();
}

void Loading::Awake() {
    AdsService::instance().Initialize();
    if (auto* slider = bar()) slider->setValue(0);
}

// A sequence can start only once the component is live, which it is right after Awake; the
// check runs once however often the bar is switched on again.
void Loading::OnEnable() {
    if (std::exchange(checkStarted_, true)) return;
    SendRes();
}

void Loading::Start() {
    if (auto* slider = bar()) slider->setValue(engine::Random::Range(0.1f, 0.15f));
    Invoke([this] { LoadHomePanel(); }, kSeconds);
}

void Loading::Update() {
    if (auto* slider = bar()) slider->setValue(slider->value() + 0.01f);
}

void Loading::SendRes() {
    auto greet = [](bool connected) {
        Toast::ShowToast(connected ? Localize("toast_welcome"_key) : Localize("toast_check_internet"_key),
                         Toast::POSITION::BOTTOM, Toast::LENGTH::MEDIUM);
    };
    // A game set up to play offline has no connection to check and nothing to warn about.
    if (engine::Network::probeUrl().empty()) {
        engine::Debug::Log("connectivity check off: no check address is set");
        greet(true);
        return;
    }
    StartCoroutine(CheckInternetConnection(greet));
}

engine::Routine Loading::CheckInternetConnection(std::function<void(bool)> action) {
    engine::HttpOptions options = engine::Http::defaults();
    std::chrono::milliseconds limit{int(kCheckTimeoutSeconds * 1000)};
    options.timeout = std::min(options.timeout, limit);
    options.connectTimeout = std::min(options.connectTimeout, limit);
    auto request = engine::Http::Get(engine::Network::probeUrl(), {}, options);
    co_await engine::Completion(request);
    if (action) action(request->succeeded());
}

void Loading::LoadHomePanel() {
    if (auto* slider = bar()) slider->setValue(1);
    engine::SceneManager::LoadScene(SceneController::MAINMENU);
    AdsService& ads = AdsService::instance();
    if (ads.IsInterstitialReady() && AdsService::Adsenabled) ads.ShowInterstitial();
}
