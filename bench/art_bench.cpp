// Start-up cost of the generated pictures: a face set with a back (the cards a table needs),
// with the text cache warm and cold, and the soft table and room pictures.
#include <benchmark/benchmark.h>

#include "engine/render/TextRenderer.h"
#include "game/art/CardArt.h"
#include "game/art/TableArt.h"

namespace {

void FaceSetAndBack(benchmark::State& state) {
    const int set = int(state.range(0));
    const float ppu = float(state.range(1)) / 100;
    const bool coldText = state.range(2) != 0;
    for (auto _ : state) {
        if (coldText) engine::TextRenderer::ClearCache();
        auto faces = CardArt::FaceSet(set, ppu);
        auto back = CardArt::Back(set % CardArt::kBacks, ppu);
        benchmark::DoNotOptimize(faces.data());
        benchmark::DoNotOptimize(back.get());
    }
}
// Every set at the reference density with the text cache cold; the Classic set at other densities.
BENCHMARK(FaceSetAndBack)
    ->ArgNames({"set", "ppu%", "cold"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, CardArt::kFaceSets - 1, 1), {100}, {1}})
    ->Args({0, 100, 0})
    ->Args({0, 200, 1})
    ->Args({0, 300, 1})
    ->Unit(benchmark::kMillisecond);

void Table(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TableArt::Table(int(state.range(0)), 1).get());
}
BENCHMARK(Table)->DenseRange(0, TableArt::kTables - 1)->Unit(benchmark::kMillisecond);

void Background(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TableArt::Background(int(state.range(0)), 1).get());
}
BENCHMARK(Background)->DenseRange(0, TableArt::kBackgrounds - 1)->Unit(benchmark::kMillisecond);

void ChipAndPot(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(TableArt::Chip(1).get());
        benchmark::DoNotOptimize(TableArt::Pot(1).get());
    }
}
BENCHMARK(ChipAndPot)->Unit(benchmark::kMillisecond);

} // namespace
