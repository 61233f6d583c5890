#pragma once
// The main menu: quick play with a stake chosen from the balance, the rewarded-video offers,
// rate us, the coin burst and the double-back exit with its popup.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"

class MenuBehavior : public engine::Behaviour {
public:
    static engine::Ref<MenuBehavior> instance() { return _instance; }
    // The store's app-details page prefix; the app's package identifier is appended.
    static inline std::string url = "https://play.google.com/store/apps/details?id=";
    static inline const std::string samsungUrl = "https://galaxystore.samsung.com/detail/";
    // A quick-play table the menu asks for as it starts (the command line's --play).
    static inline std::optional<Enums::GameMode> playOnStart;
    static void ResetStatics(); // back to the values at launch

    engine::CanvasGroup* TryMoreAppsPopUp = nullptr; // the exit popup
    engine::GameObject* notice = nullptr;            // the balance does not cover the stake
    engine::GameObject* CoinExplosion = nullptr;     // carries a ParticleSystem
    engine::Text* bootText = nullptr;                // the quick-play stake, kept in step with the balance
    // Panels over the menu, the last on top: the back key closes the top one open before it
    // counts towards the exit.
    std::vector<engine::GameObject*> panels;
    bool isSamsung = false;
    int betCoins = 0;
    int exitCount = 0;

    // 0 Classic, 1 Straight, 2 Oklahoma, 3 exit; anything else does nothing.
    void OnClick(int choice);
    static int chooseBootValue();
    static bool CanPlay(int coins); // the balance is not 0 and covers `coins`
    void ShowRewardedAd(int i);     // 1 a free wheel spin, 2 free coins
    void ShowCoinExplosion();       // the burst, for 2 seconds
    void RateUs();
    void DoExit();
    void showTryMoreAppPopUp(bool state);
    void disableDoubleClick();
    void ShowNotice();
    bool CloseTopPanel(); // false when none is open
    void RefreshBoot();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine UpdateUI();
    engine::Routine CoinBurst();
    static inline engine::Ref<MenuBehavior> _instance;
    bool resetPending_ = false;
};
