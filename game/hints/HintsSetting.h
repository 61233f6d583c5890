#pragma once
// The Hints switch of the menu's settings: off until the player turns it on. Autoplay and
// tests never store it, so what they play is never shown a hint.
#include <string_view>

namespace hints {

inline constexpr std::string_view kPrefKey = "hints";
bool Enabled();
void SetEnabled(bool on);

} // namespace hints
