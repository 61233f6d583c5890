// Sound without a device: the mixer falls back to SDL's dummy driver and stays silent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

TEST(Audio, WithoutADeviceFallsBackToSilenceAndOverlapsOneShots) {
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    ASSERT_TRUE(Audio::Open());
    AudioClip click("click", std::vector<int16_t>(4410, 1000));
    uint64_t before = Audio::playCount();
    for (int i = 0; i < 20; ++i) Audio::PlayOneShot(click, 0.5f); // more than the channels
    EXPECT_EQ(Audio::playCount(), before + 20);
    Audio::Close();
    Audio::PlayOneShot(click); // closed: silent, not a failure
    unsetenv("SDL_AUDIODRIVER");
}
