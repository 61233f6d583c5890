/*
 * Ties the settings controls to the stored preferences. A change from the player is written to the
 * preferences first, and the matching setup method then sets the controls from what is stored, so
 * both agree. Start runs the same setup methods to show the stored state at the beginning.
 */
#include "game/ui/Settings.h"

#include "game/hints/HintsSetting.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/UserPrefs.h"
#include "game/table/GameSpeed.h"
#include "game/ui/SceneController.h"
#include "game/ui/SoundManager.h"

void Settings::Awake() {
    if (audioToggle) toggled_ = audioToggle->onValueChanged.Subscribe([this](bool) { toggleAudio(); });
    if (hintsToggle) hintsToggled_ = hintsToggle->onValueChanged.Subscribe([this](bool) { toggleHints(); });
}

void Settings::Start() {
    setupAudio();
    setLangButtons();
    setSpeedButtons();
    setupHints();
}

void Settings::setupAudio() {
    const bool on = UserPrefs::Sound() != 0;
    // Writes back a plain 0 or 1: a stored 5 counts as on and becomes 1.
    UserPrefs::Sound(on ? 1 : 0);
    SoundManager::soundStatus = on;
    if (auto* manager = SoundManager::instance().get()) manager->showIcon();
    // Set without notifying, or the subscription from Awake would call toggleAudio, which calls
    // this method again.
    if (audioToggle) audioToggle->SetIsOnWithoutNotify(on);
}

void Settings::toggleAudio() {
    if (audioToggle) UserPrefs::Sound(audioToggle->isOn() ? 1 : 0);
    setupAudio();
}

void Settings::TogglePanel(bool state) {
    if (animator) animator->SetBool(SlideIn, state);
}

void Settings::setLangButtons() {
    const std::string stored = UserPrefs::Language();
    // The order follows languageBtn, which may hold at most these three. The stored language's
    // button is disabled; an unknown stored name leaves them all enabled.
    const char* names[] = {"English", "Hindi", "Gujarati"};
    for (size_t i = 0; i < languageBtn.size(); ++i)
        if (languageBtn[i]) languageBtn[i]->setInteractable(stored != names[i]);
}

void Settings::setFonts(int i) {
    // The choice counts from 1 here: 2 is Hindi, 3 Gujarati, and any other number English.
    const Enums::Language chosen = i == 2   ? Enums::Language::Hindi
                                   : i == 3 ? Enums::Language::Gujarati
                                            : Enums::Language::English;
    UserPrefs::Language(LocalizationManager::NameOf(chosen));
    LocalizationManager::OnFontsChanged();
    if (auto* controller = SceneController::instance().get()) {
        controller->fontsChanged();
        controller->LoadScene("MainMenu");
    }
    setLangButtons();
}

void Settings::setSpeed(int i) {
    GameSpeed::Store(i == 1   ? GameSpeed::Speed::Fast
                     : i == 2 ? GameSpeed::Speed::Fastest
                              : GameSpeed::Speed::Normal);
    setSpeedButtons();
}

void Settings::setSpeedButtons() {
    const GameSpeed::Speed stored = GameSpeed::Stored();
    // The index is cast to Speed, so speedBtn must follow the enum's order.
    for (size_t i = 0; i < speedBtn.size(); ++i)
        if (speedBtn[i]) speedBtn[i]->setInteractable(GameSpeed::Speed(i) != stored);
}

void Settings::setupHints() {
    if (hintsToggle) hintsToggle->SetIsOnWithoutNotify(hints::Enabled());
}

void Settings::toggleHints() {
    if (hintsToggle) hints::SetEnabled(hintsToggle->isOn());
    setupHints();
}
