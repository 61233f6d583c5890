// The main menu's scene load: the request, the scene built, started and drawn on a 1280x720
// software surface, in an app that has drawn the menu once (its pictures are made). The first
// load of a process, after the loading scene as in the program, is the cold case. Start-up of the whole
// program to its first loading frame is bench/start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameIdentity.h"
#include "game/GameStatics.h"
#include "game/profile/UserPrefs.h"
#include "game/scenes/Scenes.h"
#include "game/ui/SceneController.h"

namespace {

std::filesystem::path scratch() {
    return std::filesystem::temp_directory_path() / "velmora-menu-bench";
}

std::unique_ptr<engine::App> launch() {
    ApplyGameIdentity();
    engine::Debug::setLogEnabled(false);
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
    engine::AppOptions options;
    options.display = engine::AppOptions::Display::Software;
    options.seed = 1;
    options.dataDir = scratch();
    auto app = std::make_unique<engine::App>(options);
    engine::Http::setEnabled(false);
    ResetGameStatics();
    // A returning player's menu: the language is chosen, so no language panel covers it.
    UserPrefs::Language("English");
    scenes::RegisterAll();
    return app;
}

void close(std::unique_ptr<engine::App>& app) {
    ResetGameStatics();
    engine::PlayerPrefs::Close();
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
}

double timedLoad(engine::App& app, const std::string& scene) {
    auto start = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene(scene);
    app.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// As the program comes to it: after the loading scene, whose background the menu shares.
void MainMenuLoadCold(benchmark::State& state) {
    for (auto _ : state) {
        auto app = launch();
        timedLoad(*app, scenes::kLoadingScene);
        state.SetIterationTime(timedLoad(*app, SceneController::MAINMENU));
        close(app);
    }
}

void MainMenuLoad(benchmark::State& state) {
    auto app = launch();
    timedLoad(*app, SceneController::MAINMENU);
    for (auto _ : state) {
        timedLoad(*app, scenes::kLoadingScene); // so each load replaces another scene
        state.SetIterationTime(timedLoad(*app, SceneController::MAINMENU));
    }
    close(app);
}

} // namespace

BENCHMARK(MainMenuLoadCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(MainMenuLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
