/*
 * Keeps the switch as 1 or 0 in the player's stored preferences under kPrefKey.
 */
#include "game/hints/HintsSetting.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/profile/UserPrefs.h"

namespace hints {

bool Enabled() {
    return UserPrefs::ReadInt(kPrefKey, 0, 1) == 1;
}

void SetEnabled(bool on) {
    engine::PlayerPrefs::SetInt(kPrefKey, on ? 1 : 0);
}

} // namespace hints
