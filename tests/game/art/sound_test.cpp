// The synthesised sound effects: one per game sound, short, click-free, never clipping, the same every start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/art/SoundArt.h"

namespace {

// Makes the game's sound clips and checks their names, lengths, loudness, quiet ends and
// repeatability from the samples themselves. A table gives each sound its name and length range by
// position, so a row's place must equal the Enums::Sound value of its clip. Two helpers reduce a
// clip to its peak and its mean level for the loudness test.
struct Budget {
    const char* name;
    float minSeconds, maxSeconds;
};

// In the order of Enums::Sound; card handling is brief, the end-of-game phrases take about a second.
const Budget kBudgets[] = {
    {"CardDeal", 0.05f, 0.2f},      {"CardGroup", 0.05f, 0.25f},    {"CardPull", 0.1f, 0.35f},
    {"CardPut", 0.05f, 0.25f},      {"CardShuffleCut", 0.2f, 0.6f}, {"GameWin", 0.6f, 1.25f},
    {"GameLoose", 0.6f, 1.25f},     {"CoinCollect", 0.1f, 0.5f},    {"Ding", 0.15f, 0.6f},
    {"MagicChestFull", 0.3f, 0.8f}, {"CardFlick", 0.03f, 0.12f},    {"GameDeclare", 0.3f, 0.9f},
    {"ChipCollect", 0.1f, 0.5f},    {"DiamondSparkle", 0.2f, 0.7f},
};
// A sound added without a row stops the build here, before a test could read past the table. Only
// the number of rows is checked; their order is left to the name test.
static_assert(std::size(kBudgets) == Enums::kSoundCount);

// Works in int because -32768 has no positive int16_t counterpart: it gives 32768, which the
// clipping check rejects along with 32767.
int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t x : s)
        peak = std::max(peak, std::abs(int(x)));
    return peak;
}

// An empty clip would give 0 / 0, which is not a number and fails a greater-than check.
double Rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t x : s)
        sum += double(x) * x;
    return std::sqrt(sum / double(s.size()));
}

} // namespace

TEST(SoundArt, MakesOneClipPerSoundInOrderWithItsName) {
    auto clips = SoundArt::MakeAll();
    ASSERT_EQ(clips.size(), size_t(Enums::kSoundCount));
    for (int i = 0; i < Enums::kSoundCount; ++i) {
        // Stops the test before a null clip is dereferenced below.
        ASSERT_TRUE(clips[size_t(i)]);
        EXPECT_STREQ(SoundArt::Name(Enums::Sound(i)), kBudgets[i].name);
        EXPECT_EQ(clips[size_t(i)]->name(), kBudgets[i].name);
        EXPECT_EQ(clips[size_t(i)]->sampleRate(), 44100);
    }
    EXPECT_STREQ(SoundArt::Name(Enums::Sound(Enums::kSoundCount)), "Unknown");
    EXPECT_EQ(SoundArt::Make(Enums::Sound(-1)), nullptr);
}

TEST(SoundArt, EachClipFitsItsLengthAndIsModeratelyLoudWithoutClipping) {
    auto clips = SoundArt::MakeAll();
    for (size_t i = 0; i < clips.size(); ++i) {
        const auto& clip = *clips[i];
        SCOPED_TRACE(clip.name());
        EXPECT_GE(clip.length(), kBudgets[i].minSeconds);
        EXPECT_LE(clip.length(), kBudgets[i].maxSeconds);
        int peak = Peak(clip.samples());
        EXPECT_LT(peak, 32767);
        EXPECT_GT(peak, 32767 / 2);            // about -3 dBFS: between -6 dBFS and full scale
        EXPECT_GT(Rms(clip.samples()), 300.0); // about -40 dBFS: something is heard
    }
}

TEST(SoundArt, EveryClipStartsAndEndsAtRestSoItNeverClicks) {
    for (const auto& clip : SoundArt::MakeAll()) {
        SCOPED_TRACE(clip->name());
        const auto& s = clip->samples();
        // With more than 8 samples the first four and the last four cannot overlap.
        ASSERT_GT(s.size(), 8u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_LT(std::abs(int(s[i])), 300) << "sample " << i;
            EXPECT_LT(std::abs(int(s[s.size() - 1 - i])), 300) << "sample " << i << " from the end";
        }
    }
}

TEST(SoundArt, NoTwoSoundsAreTheSame) {
    auto clips = SoundArt::MakeAll();
    for (size_t a = 0; a < clips.size(); ++a)
        for (size_t b = a + 1; b < clips.size(); ++b)
            EXPECT_NE(clips[a]->samples(), clips[b]->samples())
                << clips[a]->name() << " and " << clips[b]->name();
}

TEST(SoundArt, MakesTheSameSamplesEveryTime) {
    auto first = SoundArt::MakeAll();
    auto second = SoundArt::MakeAll();
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i]->name());
        EXPECT_EQ(first[i]->samples(), second[i]->samples());
        // A sound made alone must match the one made in the batch, so no noise state may carry
        // over from one sound to the next.
        EXPECT_EQ(SoundArt::Make(Enums::Sound(i))->samples(), first[i]->samples());
    }
}
