// The players' pictures: 84 round pictures drawn from their index alone, nothing outside the
// disc, no two alike, opponents that differ in every trait, women and men in turn as the names
// go, and each kept once drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "game/art/FaceArt.h"

using engine::PixelBuffer;
using Hair = FaceArt::Hair;

namespace {

int Alpha(const PixelBuffer& p, int x, int y) {
    uint8_t c[4];
    uint32_t v = p.at(x, y);
    std::memcpy(c, &v, 4);
    return c[3];
}

// The mean difference of the colour channels, 0 to 255.
double Difference(const PixelBuffer& p, const PixelBuffer& q) {
    double sum = 0;
    for (size_t k = 0; k < p.pixels.size(); ++k) {
        uint8_t a[4], b[4];
        std::memcpy(a, &p.pixels[k], 4);
        std::memcpy(b, &q.pixels[k], 4);
        for (int ch = 0; ch < 3; ++ch)
            sum += std::abs(int(a[ch]) - int(b[ch]));
    }
    return sum / double(3 * p.pixels.size());
}

bool IsWomensStyle(Hair h) {
    return h <= Hair::Covered;
}

TEST(FaceArt, EveryPictureIsAFullDiscOfTheSizeAskedAndNothingOutsideIt) {
    for (int size : {48, 97}) {
        const int last = size - 1, mid = size / 2;
        for (int i = 0; i < FaceArt::kFaces; ++i) {
            const PixelBuffer p = FaceArt::Draw(i, size);
            ASSERT_EQ(p.width, size) << i;
            ASSERT_EQ(p.height, size) << i;
            for (auto [x, y] :
                 {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}, {4, 4}, {last - 4, last - 4}})
                EXPECT_EQ(Alpha(p, x, y), 0)
                    << "picture " << i << " at " << size << " px, corner " << x << "," << y;
            // Two pixels inside the rim on every side, and the middle, are covered whole.
            for (auto [x, y] : {std::pair{mid, 2}, {mid, last - 2}, {2, mid}, {last - 2, mid}, {mid, mid}})
                EXPECT_EQ(Alpha(p, x, y), 255)
                    << "picture " << i << " at " << size << " px, " << x << "," << y;
        }
    }
}

TEST(FaceArt, NoTwoPicturesAreAlike) {
    std::vector<PixelBuffer> all;
    for (int i = 0; i < FaceArt::kFaces; ++i)
        all.push_back(FaceArt::Draw(i, 48));
    for (int i = 0; i < FaceArt::kFaces; ++i)
        for (int j = i + 1; j < FaceArt::kFaces; ++j) {
            ASSERT_NE(all[size_t(i)].pixels, all[size_t(j)].pixels) << i << " and " << j;
            // Two faces told apart by one small thing, a pair of glasses or a bindi, would differ
            // by one or two levels in 255 over the whole picture.
            EXPECT_GT(Difference(all[size_t(i)], all[size_t(j)]), 4.0)
                << i << " and " << j << " are too alike";
        }
}

TEST(FaceArt, WomenAndMenTakeTurnsAfterThePlayersAvatars) {
    int women = 0, men = 0;
    for (int i = -2; i < FaceArt::kFaces + 2; ++i) {
        const bool opponent = i >= 4 && i < 84;
        EXPECT_EQ(FaceArt::IsWoman(i), opponent && i % 2 == 0) << i;
        if (opponent) (FaceArt::IsWoman(i) ? women : men) += 1;
    }
    EXPECT_EQ(women, 40);
    EXPECT_EQ(men, 40);
}

TEST(FaceArt, OpponentsDifferInEveryTrait) {
    std::set<int> skins[2], hairs[2], ages[2], backgrounds, clothes[2];
    int glasses[2] = {}, beards = 0, bindis = 0, grey = 0;
    std::set<std::tuple<int, int, int, int, int, int>> looks;
    for (int i = 4; i < FaceArt::kFaces; ++i) {
        const FaceArt::Features f = FaceArt::Of(i);
        const int sex = f.woman ? 0 : 1;
        EXPECT_EQ(f.woman, FaceArt::IsWoman(i)) << i;
        EXPECT_EQ(IsWomensStyle(f.hair), f.woman) << i << ": a style of the other sex";
        skins[sex].insert(f.skin);
        hairs[sex].insert(int(f.hair));
        ages[sex].insert(f.age);
        clothes[sex].insert(int(f.clothes));
        backgrounds.insert(f.background);
        glasses[sex] += f.glasses != FaceArt::Glasses::None;
        if (f.woman) {
            EXPECT_EQ(f.beard, FaceArt::Beard::None) << i;
            bindis += f.bindi;
        } else {
            EXPECT_FALSE(f.bindi || f.noseStud || f.earrings || f.necklace || f.flowers) << i;
            beards += f.beard != FaceArt::Beard::None;
        }
        if (f.hair == Hair::Turban) {
            EXPECT_EQ(f.beard, FaceArt::Beard::Full) << i << ": a turban goes with a beard";
        }
        // Grey and white hair (colours 5 to 7) come with age.
        if (f.hairColour >= 5) {
            EXPECT_GT(f.age, 0) << i;
            ++grey;
        }
        looks.insert({f.skin, int(f.hair), f.hairColour, int(f.clothes), f.cloth, f.background});
    }
    for (int sex : {0, 1}) {
        EXPECT_EQ(skins[sex].size(), size_t(FaceArt::kSkinTones)) << "every skin tone, among women and men";
        EXPECT_EQ(ages[sex].size(), 3u);
        EXPECT_GE(hairs[sex].size(), 8u);
        EXPECT_GE(clothes[sex].size(), 3u);
        EXPECT_GE(glasses[sex], 5);
    }
    EXPECT_GE(backgrounds.size(), 10u);
    EXPECT_GE(beards, 15);
    EXPECT_GE(bindis, 10);
    EXPECT_GE(grey, 12);
    EXPECT_EQ(looks.size(), 80u) << "two opponents alike in every trait";
}

TEST(FaceArt, ThePlayersAvatarsAreUnlikeAnyOpponent) {
    // An avatar fills its disc with its own colour: its middle is no opponent's face.
    for (int a = 0; a < FaceArt::kPlayerAvatars; ++a) {
        const PixelBuffer avatar = FaceArt::Draw(a, 48);
        for (int i = 4; i < FaceArt::kFaces; ++i)
            EXPECT_GT(Difference(avatar, FaceArt::Draw(i, 48)), 12.0) << "avatar " << a << " and face " << i;
    }
}

TEST(FaceArt, TheSameIndexDrawsTheSamePixels) {
    for (int i : {0, 3, 4, 45, 83})
        EXPECT_EQ(FaceArt::Draw(i, 64).pixels, FaceArt::Draw(i, 64).pixels) << i;
    // Outside the list: the first picture.
    EXPECT_EQ(FaceArt::Draw(-3, 32).pixels, FaceArt::Draw(0, 32).pixels);
    EXPECT_EQ(FaceArt::Draw(84, 32).pixels, FaceArt::Draw(0, 32).pixels);
    EXPECT_EQ(FaceArt::Of(200).skin, FaceArt::Of(4).skin);
}

TEST(FaceArt, APictureIsKeptOnceMadeAndItsPixelsAreTheDrawing) {
    // Without a window the scale is 1: a picture is as many pixels across as units.
    const engine::SpritePtr face = FaceArt::Face(7);
    EXPECT_EQ(FaceArt::Face(7), face) << "kept, not made again";
    EXPECT_NE(FaceArt::Face(8), face);
    EXPECT_EQ(FaceArt::Face(-1), FaceArt::Face(0));
    EXPECT_EQ(FaceArt::Face(84), FaceArt::Face(0));
    EXPECT_EQ(face->texture->width(), 96);
    const engine::SpritePtr large = FaceArt::Face(7, 200);
    EXPECT_NE(large, face);
    EXPECT_EQ(large->texture->width(), 200);
    EXPECT_EQ(face->texture->pixels().pixels, FaceArt::Draw(7, 96).pixels);
}

} // namespace
