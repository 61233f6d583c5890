#include "game/profile/UserPrefs.h"

#include <climits>
#include <cmath>

#include "engine/platform/PlayerPrefs.h"
#include "game/profile/Constants.h"

using engine::PlayerPrefs;

#define VELMORA_INT_PREF(Name, key)                                                                          \
    int UserPrefs::Name() {                                                                                  \
        return PlayerPrefs::GetInt(key);                                                                     \
    }                                                                                                        \
    void UserPrefs::Name(int v) {                                                                            \
        PlayerPrefs::SetInt(key, v);                                                                         \
    }

VELMORA_INT_PREF(CardFace, Constants::cardFace)
VELMORA_INT_PREF(CardBack, Constants::cardBack)
VELMORA_INT_PREF(Background, Constants::background)
VELMORA_INT_PREF(Tabel, Constants::table)
VELMORA_INT_PREF(Sound, Constants::sound)
VELMORA_INT_PREF(Notification, Constants::notification)
VELMORA_INT_PREF(GamesPlayed, Constants::gamesPlayed)
VELMORA_INT_PREF(GamesWon, Constants::gamesWon)
VELMORA_INT_PREF(RateUs, Constants::rate)
VELMORA_INT_PREF(ClassicPoints, Constants::classic)
VELMORA_INT_PREF(StraightPoints, Constants::straight)
VELMORA_INT_PREF(OklahomaPoints, Constants::oklahoma)
#undef VELMORA_INT_PREF

int UserPrefs::Coins() {
    float stored = PlayerPrefs::GetFloat(Constants::coin);
    // A damaged store may hold a float no int can: dropping its fraction would be undefined.
    if (std::isnan(stored)) return 0;
    if (stored >= 2147483648.0f) return INT_MAX;
    if (stored < -2147483648.0f) return INT_MIN;
    return int(stored);
}

void UserPrefs::Coins(int v) {
    PlayerPrefs::SetFloat(Constants::coin, float(v));
    if (Coins() < 0) PlayerPrefs::SetFloat(Constants::coin, 0);
}

std::string UserPrefs::UserName() {
    return PlayerPrefs::GetString(Constants::userName);
}
void UserPrefs::UserName(const std::string& v) {
    PlayerPrefs::SetString(Constants::userName, v);
}
std::string UserPrefs::Language() {
    return PlayerPrefs::GetString(Constants::language);
}
void UserPrefs::Language(const std::string& v) {
    PlayerPrefs::SetString(Constants::language, v);
}
