#include "game/profile/UserProfileManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/profile/Constants.h"
#include "game/profile/UserPrefs.h"

void UserProfileManager::WriteFirstLaunchValues() {
    if (engine::PlayerPrefs::GetInt("isFirstGameLaunch") != 0) return;
    engine::PlayerPrefs::SetInt("isFirstGameLaunch", 1);
    UserPrefs::Coins(Constants::INIT_CHIPS);
    UserPrefs::UserName("Guest");
    UserPrefs::Background(0);
    UserPrefs::Sound(1);
    UserPrefs::Notification(1);
    UserPrefs::ClassicPoints(10);
    UserPrefs::StraightPoints(10);
    UserPrefs::OklahomaPoints(10);
}
