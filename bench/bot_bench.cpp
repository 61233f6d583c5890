// The bot's full hand analysis, as it runs after every change of its hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Debug.h"
#include "game/GameIdentity.h"
#include "game/GameStatics.h"
#include "game/lab/BotLab.h"
#include "game/players/bot/Bot.h"
#include "game/scenes/Scenes.h"

namespace {

// Eleven cards after a draw: a run, a sequence candidate, a pair, a suit of three loose cards.
void UpdateRequiredCardsElevenCards(benchmark::State& state) {
    ApplyGameIdentity();
    engine::Debug::setLogEnabled(false);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "velmora-bot-bench";
    engine::AppOptions options;
    options.seed = 1;
    options.dataDir = data;
    {
        engine::App app(options);
        ResetGameStatics();
        scenes::RegisterAll();
        BotLab lab([&app] { app.Step(); });
        lab.Deal({{3, 3}, {3, 4}, {3, 5}, {3, 9}, {1, 7}, {2, 7}, {4, 13}, {4, 2}, {2, 11}, {2, 12}});
        Bot& bot = *lab.bot();
        BotLab::PlaceDrawnCard(bot, {4, 8});
        std::vector<double> calls;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            bot.UpdateRequiredCards();
            calls.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            state.PauseTiming();
            app.Step(); // the groups the analysis gave up go at the end of the frame
            state.ResumeTiming();
        }
        std::nth_element(calls.begin(), calls.begin() + calls.size() / 2, calls.end());
        state.counters["median_us"] = calls[calls.size() / 2];
        ResetGameStatics();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

} // namespace

BENCHMARK(UpdateRequiredCardsElevenCards)->Unit(benchmark::kMicrosecond);
