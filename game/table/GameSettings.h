#pragma once
// The in-game settings panel that slides in over the table, with the rate control and the
// quit dialog. Quitting ends the table and returns to the main menu.
#include "engine/core/Behaviour.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class GameSettings : public engine::Behaviour {
public:
    static inline bool slideIn = false; // the panel is open; kept across scene loads
    static void ResetStatics();         // back to the values at launch

    engine::Animator* animator = nullptr; // "SlideIn"
    engine::Image* settinButtonImage = nullptr;
    engine::SpritePtr slideInImg, slideOutImg;
    engine::GameObject* Overlay = nullptr;
    engine::Text* warningText = nullptr;
    engine::GameObject* exit = nullptr; // the quit dialog

    void Toggle();
    void OnExitClick();
    void DoConfirmQuitYes();
    void DoConfirmQuitNo();
    void RateUs();
    // The quit dialog's warning for the table's state.
    static std::string QuitWarning(int round, int betCoins);

protected:
    void Awake() override;
    void Update() override;
};
