// Headless autoplay at 60 simulated frames a second: frames and rounds per wall-clock second
// on one core, with the checks of every frame and without them (the game alone), and the
// frames that take longer than a window's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameIdentity.h"
#include "game/GameStatics.h"
#include "game/autoplay/Autoplay.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/Scenes.h"

namespace {

void playTables(benchmark::State& state, bool checks) {
    ApplyGameIdentity();
    engine::Debug::setLogEnabled(false);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "velmora-autoplay-bench";
    using Clock = std::chrono::steady_clock;
    uint64_t frames = 0;
    int rounds = 0, violations = 0, slow = 0;
    double wall = 0, longest = 0, slowMs = 0;
    for (auto _ : state) {
        std::error_code ec;
        std::filesystem::remove_all(data, ec); // every run starts from a first launch
        engine::AppOptions options;
        options.seed = 1;
        options.dataDir = data;
        engine::App app(options);
        ResetGameStatics();
        scenes::RegisterAll();
        UserProfileManager::WriteFirstLaunchValues();
        Autoplay::Options play;
        play.tables = 20;
        play.checks = checks;
        Autoplay autoplay(play);
        autoplay.Begin();
        // The first frame builds the table and draws its pictures, as at every launch: a cold
        // start, left out of the figures of play.
        app.Step();
        autoplay.AfterFrame();
        auto start = Clock::now();
        do {
            auto before = Clock::now();
            app.Step();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
            longest = std::max(longest, ms);
            if (ms > 16.7) slow += 1, slowMs += ms;
        } while (autoplay.AfterFrame());
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        frames += autoplay.frames();
        rounds += autoplay.rounds();
        violations += autoplay.violations();
        ResetGameStatics();
        engine::PlayerPrefs::Close();
    }
    state.counters["frames_per_s"] = double(frames) / wall;
    state.counters["rounds_per_s"] = double(rounds) / wall;
    state.counters["us_per_frame"] = wall * 1e6 / double(frames);
    state.counters["violations"] = violations;
    // Frames over a window frame's 16.7 ms: the scene loads between rounds.
    state.counters["longest_ms"] = longest;
    state.counters["slow_frames"] = slow;
    state.counters["slow_share"] = slowMs / 1000 / wall;
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

void AutoplayTwentyTables(benchmark::State& state) {
    playTables(state, true);
}
void AutoplayTwentyTablesUnchecked(benchmark::State& state) {
    playTables(state, false);
}

} // namespace

BENCHMARK(AutoplayTwentyTables)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AutoplayTwentyTablesUnchecked)->Unit(benchmark::kMillisecond)->Iterations(3);
