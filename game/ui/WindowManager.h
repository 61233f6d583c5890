#pragma once
// A scene's quit window, opened by the back key: it pauses game time while it asks, and a
// yes goes to the main menu.
#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"

class WindowManager : public engine::Behaviour {
public:
    engine::CanvasGroup* QuitCanvas = nullptr;

    void DoQuit();           // pause and ask
    void DoConfirmQuitYes(); // resume and go to the main menu
    void DoConfirmQuitNo();  // resume and hide the window

protected:
    void Awake() override;
    void Update() override;

private:
    void show(bool on);
};
