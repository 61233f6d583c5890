/*
 * Drives the main menu from button calls and the back key. OnClick takes a stake from the balance,
 * checks that the balance covers it, has QuickPlay write the table's settings and only then loads
 * the game scene. The back key first closes open panels; two presses in quick succession that
 * close nothing reach DoExit, which either quits or shows the popup. A rewarded video pays out in
 * its callback, and UpdateUI follows a second later to count it and refresh the stake shown.
 */
#include "game/ui/MenuBehavior.h"

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "game/localization/LocalizationManager.h"
#include "game/online/MoreGames.h"
#include "game/profile/Constants.h"
#include "game/profile/StorageHandler.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/ui/QuickPlay.h"
#include "game/ui/SceneController.h"
#include "game/ui/Toast.h"

using engine::AdsService;

namespace {
constexpr int kExitSeconds = 3; // a second back within them exits

void toast(const std::string& text) {
    Toast::ShowToast(text, Toast::POSITION::BOTTOM, Toast::LENGTH::MEDIUM);
}
} // namespace

void MenuBehavior::Awake() {
    _instance = this;
    if (isSamsung) url = samsungUrl;
}

void MenuBehavior::Start() {
    Dealer::noOfPlayer = 2;
    if (TryMoreAppsPopUp && engine::SceneManager::GetActiveScene().name() == SceneController::MAINMENU)
        TryMoreAppsPopUp->gameObject().SetActive(true);
    // Hidden through the canvas group only; the object itself stays active.
    showTryMoreAppPopUp(false);
    RefreshBoot();
    // Asked now, so the exit flow finds the probe's answer waiting.
    (void)AdsService::instance().isInternetAvailable();
    if (playOnStart) {
        // Copied and cleared before use, so that coming back to the menu does not start the table
        // again.
        auto mode = *playOnStart;
        playOnStart.reset();
        OnClick(int(mode));
    }
}

void MenuBehavior::OnDestroy() {
    // A newer menu may already have registered itself; its reference must survive this one's end.
    if (_instance.get() == this) _instance = nullptr;
}

void MenuBehavior::OnClick(int choice) {
    if (choice == 3) {
        DoExit();
        return;
    }
    if (choice < 0 || choice > 2) return;
    // SetupTable works the stake out again from the same balance, so the amount checked here is
    // the amount played for.
    betCoins = chooseBootValue();
    if (!CanPlay(betCoins)) {
        ShowNotice();
        return;
    }
    QuickPlay::SetupTable(Enums::GameMode(choice));
    if (auto controller = SceneController::instance())
        controller->LoadScene(SceneController::GAME);
    else
        engine::SceneManager::LoadScene(SceneController::GAME);
}

int MenuBehavior::chooseBootValue() {
    return QuickPlay::ChooseBootValue(UserPrefs::Coins());
}

bool MenuBehavior::CanPlay(int coins) {
    int balance = UserPrefs::Coins();
    // With 60 coins the stake is 100, so the table is refused. The test for 0 matters when the
    // method is asked about a stake of 0.
    return balance != 0 && balance >= coins;
}

void MenuBehavior::ShowNotice() {
    if (notice) notice->SetActive(true);
}

void MenuBehavior::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && !CloseTopPanel()) {
        ++exitCount;
        toast(Localize("toast_exit_again"_key, {std::to_string(kExitSeconds)}));
        // One timer runs from the first press and later presses do not extend it: presses at 0 and
        // 2 seconds exit, presses at 0 and 4 do not, as the count went back to 0 at 3.
        if (!resetPending_) {
            resetPending_ = true;
            Invoke([this] { disableDoubleClick(); }, float(kExitSeconds));
        }
    }
    if (exitCount == 2) {
        // The pending reset is dropped along with the count it was for; left running, it could
        // wipe a press made after the popup was shown.
        CancelInvoke();
        resetPending_ = false;
        DoExit();
    }
}

bool MenuBehavior::CloseTopPanel() {
    // blocksRaycasts tells whether the popup is open, since its object can be active while hidden.
    if (TryMoreAppsPopUp && TryMoreAppsPopUp->blocksRaycasts) {
        showTryMoreAppPopUp(false);
        return true;
    }
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        if (*it && (*it)->activeSelf()) {
            (*it)->SetActive(false);
            return true;
        }
    return false;
}

void MenuBehavior::disableDoubleClick() {
    exitCount = 0;
    resetPending_ = false;
}

void MenuBehavior::DoExit() {
    // Update tests the count each frame, so it must leave 2 here or the exit would run again.
    exitCount = 0;
    if (!AdsService::instance().isInternetAvailable()) {
        showTryMoreAppPopUp(true);
        return;
    }
    // When nothing is loaded for App_Data the popup is skipped and the game quits at once.
    if (!StorageUtilities::StorageHandler::LoadData("App_Data")) {
        engine::Application::Quit();
        return;
    }
    if (TryMoreAppsPopUp) TryMoreAppsPopUp->gameObject().SetActive(true);
    showTryMoreAppPopUp(true);
    MoreGames::isLoaded = MoreGames::startLoading = true;
    // The popup stays active behind its canvas group, so it is told it opens again.
    if (auto* more = TryMoreAppsPopUp ? TryMoreAppsPopUp->GetComponent<MoreGames>() : nullptr) more->Open();
}

void MenuBehavior::showTryMoreAppPopUp(bool state) {
    if (!TryMoreAppsPopUp) return;
    TryMoreAppsPopUp->alpha = state ? 1.0f : 0.0f;
    TryMoreAppsPopUp->interactable = state;
    TryMoreAppsPopUp->blocksRaycasts = state;
}

void MenuBehavior::ShowRewardedAd(int i) {
    if (i != 1 && i != 2) {
        engine::Debug::LogWarning("no rewarded offer " + std::to_string(i));
        return;
    }
    AdsService& ads = AdsService::instance();
    if (!ads.IsRewardedReady() || !AdsService::Adsenabled) {
        toast(Localize("toast_video_unavailable"_key));
        return;
    }
    // The callback may come after the menu is gone, so it holds a Ref and tests it; the spin or
    // coins are granted either way.
    ads.ShowRewarded([menu = engine::Ref<MenuBehavior>(this), i](bool earned) {
        if (!earned) {
            toast(Localize("toast_not_rewarded"_key));
            return;
        }
        if (i == 1) {
            engine::Debug::Log("You've Got 1 free Spin");
            toast(Localize("toast_free_spin"_key));
            FortuneWheelManager::CheckDate();
            FortuneWheelManager::AvailSpin();
            if (menu) menu->StartCoroutine(menu->UpdateUI());
            return;
        }
        UserPrefs::AddCoins(Constants::AD_REWARD);
        engine::Debug::Log("Congratulation You've Got Free " + std::to_string(Constants::AD_REWARD) +
                           " Coins");
        toast(Localize("toast_free_coins"_key, {std::to_string(Constants::AD_REWARD)}));
        if (menu) {
            menu->ShowCoinExplosion();
            menu->StartCoroutine(menu->UpdateUI());
        }
    });
}

engine::Routine MenuBehavior::UpdateUI() {
    co_await engine::Seconds(1);
    AchievementInterface::Increment("dailyVideo");
    AchievementInterface::Increment("video100");
    if (auto profile = UserProfileManager::instance()) profile->UpdateProfile();
    RefreshBoot();
}

void MenuBehavior::RefreshBoot() {
    if (bootText)
        bootText->text =
            Localize("menu_table_boot"_key, {BoardManager::GetStringFromCoin(chooseBootValue())});
}

void MenuBehavior::ShowCoinExplosion() {
    if (!CoinExplosion) return;
    StartCoroutine(CoinBurst());
}

// Needs CoinExplosion to be set, which ShowCoinExplosion checks.
engine::Routine MenuBehavior::CoinBurst() {
    CoinExplosion->SetActive(true);
    if (auto* burst = CoinExplosion->GetComponent<engine::ParticleSystem>()) burst->Play();
    co_await engine::Seconds(2);
    if (auto* burst = CoinExplosion->GetComponent<engine::ParticleSystem>()) burst->Stop();
    CoinExplosion->SetActive(false);
}

void MenuBehavior::RateUs() {
    engine::Application::OpenURL(url + std::string(engine::Application::identifier()));
    UserPrefs::RateUs(1);
}

void MenuBehavior::ResetStatics() {
    url = "https://play.google.com/store/apps/details?id=";
    playOnStart.reset();
    _instance = nullptr;
}
