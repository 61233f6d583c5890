// A PlayerPrefs write, committed to disk before it returns.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

void PrefsWrite(benchmark::State& state) {
    engine::Debug::setLogEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / "velmora-bench-prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::PlayerPrefs::Open(dir);
    int i = 0;
    // The value grows each time, so no write repeats the number already stored.
    for (auto _ : state) engine::PlayerPrefs::SetInt("Coins", ++i);
    // From here on nothing is timed; the store is closed before its folder is removed.
    engine::PlayerPrefs::Checkpoint();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

} // namespace

// Five repetitions, reported only as aggregates such as the mean and median.
BENCHMARK(PrefsWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
