/*
 * Ties a text to a localization key through the LocalizedText component on its object, and tests
 * whether a string has the form of such a key.
 */
#include "game/rewards/ContentText.h"

#include "engine/core/GameObject.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"

namespace ContentText {

bool IsKey(std::string_view text) {
    if (text.empty() || text.front() < 'a' || text.front() > 'z') return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

void Show(engine::Text& text, std::string_view key) {
    auto* localized = text.GetComponent<LocalizedText>();
    // A component already there is reused, so showing another key on the same text replaces the
    // old one.
    if (!localized) localized = &text.gameObject().AddComponent<LocalizedText>();
    localized->key = std::string(key);
    text.text = key.empty() ? std::string() : LocalizationManager::GetStringFromKey(key);
}

} // namespace ContentText
