/*
 * Runs the settings panel and the quit dialog over the table, and keeps the banner ad in step with
 * both. Toggle flips the shared slideIn flag and sets the picture, overlay and banner from it.
 * OnExitClick stops game time, so each answer to the dialog has to start it again.
 */
#include "game/table/GameSettings.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "game/localization/LocalizationManager.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"

using engine::AdsService;

namespace {
// Asks only when ads are enabled and no banner is up, so repeated calls do not stack requests.
void askForBanner() {
    AdsService& ads = AdsService::instance();
    if (!ads.IsBannerShown() && AdsService::Adsenabled) ads.ShowBanner(engine::BannerPosition::TopRight);
}
void showInterstitialIfReady() {
    AdsService& ads = AdsService::instance();
    if (ads.IsInterstitialReady() && AdsService::Adsenabled) ads.ShowInterstitial();
}
} // namespace

void GameSettings::Awake() {
    // slideIn is static and may still be true from an earlier scene, so the picture is chosen from
    // it.
    if (settinButtonImage) settinButtonImage->sprite = slideIn ? slideInImg : slideOutImg;
    if (Overlay) Overlay->SetActive(false);
    if (exit) exit->SetActive(false);
}

void GameSettings::Update() {
    // Escape only opens the dialog; while it is showing, further presses are ignored. OnExitClick
    // does not show the dialog itself, so that is done here first.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && exit && !exit->activeSelf()) {
        exit->SetActive(true);
        OnExitClick();
    }
}

void GameSettings::Toggle() {
    // Flipped before anything else, so the animator and the branches below see the new state.
    slideIn = !slideIn;
    if (animator) animator->SetBool("SlideIn", slideIn);
    if (slideIn) {
        if (settinButtonImage) settinButtonImage->sprite = slideInImg;
        if (Overlay) Overlay->SetActive(true);
        AdsService::instance().HideBanner();
    } else {
        if (settinButtonImage) settinButtonImage->sprite = slideOutImg;
        if (Overlay) Overlay->SetActive(false);
        askForBanner();
    }
}

std::string GameSettings::QuitWarning(int round, int betCoins) {
    // Round 0 gets the plain warning. In round 2 with a boot of 500, the text carries 500 in red.
    if (round != 0)
        return Localize("table_quit_warning_boot"_key,
                        {"<color=red>" + std::to_string(betCoins) + "</color>"});
    return Localize("table_quit_warning"_key);
}

void GameSettings::OnExitClick() {
    if (warningText) warningText->text = QuitWarning(BoardManager::round, BoardManager::betCoins);
    engine::Time::setTimeScale(0);
    AdsService::instance().HideBanner();
    // No ad covers the question: one comes after the answer, either way.
}

void GameSettings::DoConfirmQuitYes() {
    engine::Time::setTimeScale(1);
    // These are static and would outlast the scene. Round 0 also makes RandomPlayerManager draw
    // new opponents for the next table.
    BoardManager::betPoints = BoardManager::currentTurn = BoardManager::knockPoint = BoardManager::round = 0;
    User::score.clear();
    Bot::score.clear();
    AdsService::instance().HideBanner();
    // Without a SceneController the engine loads the menu directly, so quitting works either way.
    if (auto controller = SceneController::instance())
        controller->LoadScene(SceneController::MAINMENU);
    else
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
    showInterstitialIfReady();
}

void GameSettings::DoConfirmQuitNo() {
    engine::Time::setTimeScale(1);
    askForBanner();
    showInterstitialIfReady(); // the table holds still behind it until it is closed
}

void GameSettings::RateUs() {
    engine::Application::OpenURL(MenuBehavior::url + std::string(engine::Application::identifier()));
    // Recorded once the page is requested, whether or not a rating follows.
    UserPrefs::RateUs(1);
}

void GameSettings::ResetStatics() {
    slideIn = false;
}
