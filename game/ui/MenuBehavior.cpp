#include "game/ui/MenuBehavior.h"

#include "game/profile/UserPrefs.h"
#include "game/ui/QuickPlay.h"

int MenuBehavior::chooseBootValue() {
    return QuickPlay::ChooseBootValue(UserPrefs::Coins());
}

bool MenuBehavior::CanPlay(int coins) {
    int balance = UserPrefs::Coins();
    return balance != 0 && balance >= coins;
}

void MenuBehavior::ShowNotice() {
    if (notice) notice->SetActive(true);
}

void MenuBehavior::ResetStatics() {
    url = "https://play.google.com/store/apps/details?id=";
    playOnStart.reset();
    _instance = nullptr;
}
