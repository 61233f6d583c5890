#include "game/online/MoreGames.h"

#include "engine/platform/Application.h"

void MoreGames::Exit() {
    engine::Application::Quit();
}

void MoreGames::ResetStatics() {
    isLoaded = startLoading = false;
}
