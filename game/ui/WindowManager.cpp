/*
 * Runs the quit question: Escape stops game time and shows the window, and either answer sets time
 * going again.
 */
#include "game/ui/WindowManager.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ui/SceneController.h"

void WindowManager::Awake() {
    DoConfirmQuitNo();
}

void WindowManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) DoQuit();
}

void WindowManager::DoQuit() {
    engine::Time::setTimeScale(0);
    show(true);
}

void WindowManager::DoConfirmQuitYes() {
    // Set before either way of loading, so the main menu does not start with time stopped.
    engine::Time::setTimeScale(1);
    if (auto controller = SceneController::instance())
        controller->LoadScene(SceneController::MAINMENU);
    else
        engine::SceneManager::LoadScene(SceneController::MAINMENU);
}

void WindowManager::DoConfirmQuitNo() {
    engine::Time::setTimeScale(1);
    show(false);
}

void WindowManager::show(bool on) {
    if (!QuitCanvas) return;
    // Alpha alone would leave an invisible window still taking clicks, so all three change
    // together.
    QuitCanvas->alpha = on ? 1.0f : 0.0f;
    QuitCanvas->interactable = on;
    QuitCanvas->blocksRaycasts = on;
}
