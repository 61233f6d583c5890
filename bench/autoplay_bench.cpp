// Headless autoplay at 60 simulated frames a second, timed by the clock the program reads
// (Autoplay::Run): frames and rounds per wall-clock second on one core, with the checks of
// every frame and without them (the game alone). Start-up (the app, the first table and its
// pictures) is measured by one case of its own and kept out of the others, which play in an
// app already warm, as the program does after its first table. The whole process, start and
// exit included, is bench/autoplay-process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameIdentity.h"
#include "game/GameStatics.h"
#include "game/autoplay/Autoplay.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/Scenes.h"

namespace {

std::filesystem::path scratch() {
    return std::filesystem::temp_directory_path() / "velmora-autoplay-bench";
}

// An app on a fresh data folder from a first launch, with the game's scenes.
std::unique_ptr<engine::App> launch() {
    ApplyGameIdentity();
    engine::Debug::setLogEnabled(false);
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
    std::filesystem::create_directories(scratch(), ec);
    engine::AppOptions options;
    options.seed = 1;
    options.dataDir = scratch();
    auto app = std::make_unique<engine::App>(options);
    // As the program's autoplay keeps its throw-away folder.
    engine::PlayerPrefs::Open(scratch(), engine::PrefsStore::Durability::Scratch);
    ResetGameStatics();
    scenes::RegisterAll();
    UserProfileManager::WriteFirstLaunchValues();
    return app;
}

void close(std::unique_ptr<engine::App>& app) {
    ResetGameStatics();
    engine::PlayerPrefs::Close();
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
}

Autoplay::Options tables(int n, bool checks) {
    Autoplay::Options play;
    play.tables = n;
    play.seed = 1;
    play.checks = checks;
    play.keepTables = false;
    return play;
}

// The app and the first table's first frame: the pictures, the scene, the store.
void AutoplayColdStart(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto app = launch();
        Autoplay first(tables(1, true));
        first.Begin();
        app->Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        close(app);
        state.ResumeTiming();
    }
}

void playTables(benchmark::State& state, bool checks) {
    auto app = launch();
    Autoplay warm(tables(1, checks)); // the pictures and the first scene, outside the figures
    warm.Run(*app);
    uint64_t frames = 0;
    int rounds = 0, violations = 0;
    double wall = 0;
    for (auto _ : state) {
        Autoplay play(tables(20, checks));
        play.Run(*app);
        state.SetIterationTime(play.wallSeconds());
        wall += play.wallSeconds();
        frames += play.frames();
        rounds += play.rounds();
        violations += play.violations();
    }
    close(app);
    state.counters["frames_per_s"] = double(frames) / wall;
    state.counters["rounds_per_s"] = double(rounds) / wall;
    state.counters["us_per_frame"] = wall * 1e6 / double(frames);
    state.counters["violations"] = violations;
}

void AutoplayTwentyTables(benchmark::State& state) {
    playTables(state, true);
}
void AutoplayTwentyTablesUnchecked(benchmark::State& state) {
    playTables(state, false);
}

} // namespace

BENCHMARK(AutoplayColdStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(AutoplayTwentyTables)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(AutoplayTwentyTablesUnchecked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
