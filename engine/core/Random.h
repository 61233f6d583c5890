#pragma once
// One generator behind every random draw of the game, seeded from the command line or the clock.
#include <cstdint>
#include <optional>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Back to the launch state: seeded from the system's entropy, as an unseeded run is.
    static void Reset();
    static int Range(int min, int maxExclusive); // min when the range is empty
    static float Range(float min, float max);    // inclusive of both ends
    static float value();                        // 0 to 1 inclusive

    // A seed for a generator a component keeps of its own (visual effects), so its draws
    // repeat with the run's seed and leave this sequence, which the deals depend on, alone.
    // Each call since the last InitState or Reset gives the next of a fixed series.
    static uint64_t NewStreamSeed();

    // The seed of the last InitState; none after Reset, whose seed no one can repeat. The deal
    // seeds derive from it, so a run given a seed deals the same rounds again.
    static std::optional<uint64_t> RunSeed();
    // Changes with every InitState and Reset: whoever counts from the run's start starts again.
    static uint64_t Generation();
};

} // namespace engine
