#pragma once
// One generator behind every random draw of the game, seeded from the command line or the clock.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Back to the launch state: seeded from the system's entropy, as an unseeded run is.
    static void Reset();
    static int Range(int min, int maxExclusive); // min when the range is empty
    static float Range(float min, float max);    // inclusive of both ends
    static float value();                        // 0 to 1 inclusive
};

} // namespace engine
