#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
uint64_t g_seed = 0, g_streams = 0, g_generation = 0;
bool g_seeded = false;

uint64_t splitmix64(uint64_t x) {
    x += 0x9e3779b97f4a7c15;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9;
    x = (x ^ (x >> 27)) * 0x94d049bb133111eb;
    return x ^ (x >> 31);
}
} // namespace

void Random::InitState(uint64_t seed) {
    generator().seed(seed);
    g_seed = seed;
    g_streams = 0;
    g_seeded = true;
    ++g_generation;
}
void Random::Reset() {
    InitState(std::random_device{}());
    g_seeded = false;
}

std::optional<uint64_t> Random::RunSeed() {
    return g_seeded ? std::optional<uint64_t>(g_seed) : std::nullopt;
}
uint64_t Random::Generation() {
    return g_generation;
}

uint64_t Random::NewStreamSeed() {
    // Mixed twice so neighbouring seeds and neighbouring streams give unrelated series.
    return splitmix64(splitmix64(g_seed) ^ ++g_streams);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Drawn by hand rather than with std::uniform_int_distribution, whose results differ
    // between standard libraries; a seed must give the same deal everywhere.
    uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    uint64_t limit = UINT64_MAX - UINT64_MAX % span, v;
    do
        v = generator()();
    while (v >= limit);
    return int(int64_t(min) + int64_t(v % span));
}

float Random::value() {
    return float(double(generator()() >> 11) / double((uint64_t(1) << 53) - 1));
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

} // namespace engine
