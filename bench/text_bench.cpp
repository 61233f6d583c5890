// Laying out and drawing a text from outside: a name of one long unbroken word, as the seat's
// label shows it (230 by 44 units, size 34), from an empty cache each time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/TextRenderer.h"

namespace {

void LongWordInTheNameLabel(benchmark::State& state) {
    const std::string name(size_t(state.range(0)), 'W');
    engine::TextStyle style;
    style.size = 34;
    for (auto _ : state) {
        engine::TextRenderer::ClearCache();
        benchmark::DoNotOptimize(engine::TextRenderer::Measure(name, style, 230));
        benchmark::DoNotOptimize(engine::TextRenderer::RenderShared(name, style, 230, 44, 1));
    }
    engine::TextRenderer::Shutdown();
}

} // namespace

BENCHMARK(LongWordInTheNameLabel)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
