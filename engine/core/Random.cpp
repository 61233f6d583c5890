#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
} // namespace

void Random::InitState(uint64_t seed) {
    generator().seed(seed);
}
void Random::Reset() {
    generator().seed(std::random_device{}());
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
