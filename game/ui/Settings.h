#pragma once
// The main menu's settings panel: it slides in and out, and holds the sound switch, the hints
// switch, the game speed's three buttons and the three language buttons. A new language is
// stored, the texts told, and the menu reloaded; a new speed is stored for the next table.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class Settings : public engine::Behaviour {
public:
    static constexpr const char* SlideIn = "slideIn";

    engine::Animator* animator = nullptr;
    engine::Toggle* audioToggle = nullptr;
    std::array<engine::Button*, 3> languageBtn{}; // English, Hindi, Gujarati
    std::array<engine::Button*, 3> speedBtn{};    // normal, fast, fastest
    engine::Toggle* hintsToggle = nullptr;

    void TogglePanel(bool state);
    void toggleAudio();
    // 1 English, 2 Hindi, 3 Gujarati; anything else English.
    void setFonts(int i);
    void setupAudio();
    void setLangButtons();
    // 0 normal, 1 fast, 2 fastest; anything else normal. The stored speed's button is the one
    // not pressable.
    void setSpeed(int i);
    void setSpeedButtons();
    void toggleHints();
    void setupHints();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Subscription toggled_;
    engine::Subscription hintsToggled_;
};
