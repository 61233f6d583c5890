/*
 * Keeps text widgets in step with the stored language. Both components listen to OnChangeFonts
 * while enabled, and also answer a "setFonts" message; either way setFonts picks the font and then
 * calls setText for the words. Start runs the same path once, so a widget is right before any
 * change is raised.
 */
#include "game/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "game/localization/LocalizationManager.h"

namespace {

// The fonts of the scene's manager, or the usual families when the scene has none.
std::string fontFor(Enums::Language language) {
    const LocalizationManager* m = LocalizationManager::instance().get();
    switch (language) {
    case Enums::Language::Hindi:
        return m ? m->fontHindi : LocalizationManager::kFontHindi;
    case Enums::Language::Gujarati:
        return m ? m->fontGujarati : LocalizationManager::kFontGujarati;
    case Enums::Language::English:
        break;
    }
    return m ? m->fontEnglish : LocalizationManager::kFontEnglish;
}

} // namespace

engine::Text* LocalizedText::text() {
    return GetComponent<engine::Text>();
}

void LocalizedText::Awake() {
    OnMessage("setFonts", [this] { setFonts(); });
}

void LocalizedText::OnEnable() {
    changed_ = LocalizationManager::OnChangeFonts.Subscribe([this] { setFonts(); });
}

void LocalizedText::OnDisable() {
    // Ends the subscription, whose callback holds this component's address.
    changed_.reset();
}

void LocalizedText::Start() {
    if (auto* t = text()) baseSize_ = t->fontSize;
    setFonts();
}

void LocalizedText::setFonts() {
    engine::Text* t = text();
    if (!t) return;
    // A negative size means none has been taken yet, as when setFonts runs before Start.
    if (baseSize_ < 0) baseSize_ = t->fontSize;
    const Enums::Language language = LocalizationManager::CurrentLanguage();
    t->font = fontFor(language);
    // Worked out from the base size and not the current one, so switches do not add up: 40 becomes
    // 52 in Hindi, stays 52 in Gujarati and returns to 40 in English.
    t->fontSize = language == Enums::Language::English ? baseSize_ : baseSize_ + kIndicGrowth;
    setText();
}

void LocalizedText::setText() {
    if (key.empty()) return;
    if (auto* t = text()) t->text = LocalizationManager::GetStringFromKey(key);
}

void LocalizedTextEdited::Awake() {
    OnMessage("setFonts", [this] { setFonts(); });
}

void LocalizedTextEdited::OnEnable() {
    changed_ = LocalizationManager::OnChangeFonts.Subscribe([this] { setFonts(); });
}

void LocalizedTextEdited::OnDisable() {
    changed_.reset();
}

void LocalizedTextEdited::Start() {
    setFonts();
}

void LocalizedTextEdited::setFonts() {
    // The language's number is the index, so the fonts must stand in the order of Enums::Language.
    if (auto* t = GetComponent<engine::Text>())
        t->font = customeFonts[size_t(LocalizationManager::CurrentLanguage())];
    setText();
}

void LocalizedTextEdited::setText() {
    if (key.empty()) return;
    if (auto* t = GetComponent<engine::Text>()) t->text = LocalizationManager::GetStringFromKey(key);
}
