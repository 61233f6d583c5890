// The score board's pictures: sizes at any density, a ring clear in the middle, badges told
// apart by colour and word, a calm plaque for the coin balance, the same pixels every time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/TextRenderer.h"
#include "game/art/ScoreArt.h"

using engine::PixelBuffer;
using engine::SpritePtr;

namespace {

struct Rgba {
    int r, g, b, a;
};

// A copy, so the picture outlives the sprite it came in.
PixelBuffer Pixels(const SpritePtr& s) {
    return s->texture->pixels();
}

// A point given in reference units, at the picture's own density.
Rgba At(const PixelBuffer& p, float ppu, float x, float y) {
    uint8_t c[4];
    uint32_t v = p.at(int(x * ppu), int(y * ppu));
    std::memcpy(c, &v, 4);
    return {c[0], c[1], c[2], c[3]};
}

// Share of pixels that differ between two pictures of the same size.
double Difference(const PixelBuffer& p, const PixelBuffer& q) {
    size_t differ = 0;
    for (size_t i = 0; i < p.pixels.size(); ++i)
        differ += p.pixels[i] != q.pixels[i] ? 1 : 0;
    return double(differ) / double(p.pixels.size());
}

class ScoreArtTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { engine::TextRenderer::Shutdown(); }
};

TEST_F(ScoreArtTest, SizesFollowTheDensity) {
    struct Case {
        float ppu;
        int badgeW, badgeH, ringW, ringH, winnerW, winnerH, coin;
    } cases[] = {
        {1, 520, 300, 1500, 240, 1000, 640, 80},
        {2, 1040, 600, 3000, 480, 2000, 1280, 160},
        {0.5f, 260, 150, 750, 120, 500, 320, 40},
        {0, 520, 300, 1500, 240, 1000, 640, 80}, // no density given reads as the reference one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ppu " + std::to_string(c.ppu));
        const PixelBuffer badge = Pixels(ScoreArt::Badge(2, c.ppu));
        EXPECT_EQ(badge.width, c.badgeW);
        EXPECT_EQ(badge.height, c.badgeH);
        const PixelBuffer ring = Pixels(ScoreArt::Ring({1500, 240}, c.ppu));
        EXPECT_EQ(ring.width, c.ringW);
        EXPECT_EQ(ring.height, c.ringH);
        const PixelBuffer winner = Pixels(ScoreArt::Winner(c.ppu));
        EXPECT_EQ(winner.width, c.winnerW);
        EXPECT_EQ(winner.height, c.winnerH);
        const PixelBuffer coin = Pixels(ScoreArt::Coin(c.ppu));
        EXPECT_EQ(coin.width, c.coin);
        EXPECT_EQ(coin.height, c.coin);
    }
}

TEST_F(ScoreArtTest, RingIsClearInsideAndBrightOnItsLine) {
    for (float ppu : {1.0f, 1.5f}) {
        for (engine::Vec2 size : {engine::Vec2{1500, 240}, engine::Vec2{900, 160}}) {
            SCOPED_TRACE(std::to_string(size.x) + " at ppu " + std::to_string(ppu));
            const PixelBuffer p = Pixels(ScoreArt::Ring(size, ppu));
            const float midX = size.x / 2, midY = size.y / 2, line = ScoreArt::kRingInset;
            EXPECT_EQ(At(p, ppu, midX, midY).a, 0);
            EXPECT_EQ(At(p, ppu, size.x * 0.25f, midY).a, 0);
            // The four sides' lines, the top one lit gold.
            EXPECT_GT(At(p, ppu, line, midY).a, 200);
            EXPECT_GT(At(p, ppu, size.x - line, midY).a, 200);
            EXPECT_GT(At(p, ppu, midX, size.y - line).a, 200);
            Rgba top = At(p, ppu, midX, line);
            EXPECT_GT(top.a, 200);
            EXPECT_GT(top.r, 200);
            EXPECT_GT(top.g, 160);
            EXPECT_LT(top.b, top.g);
            // The glow fades out before the picture's edge.
            EXPECT_LT(At(p, ppu, 1, midY).a, 40);
        }
    }
}

TEST_F(ScoreArtTest, BadgesEachHaveTheirOwnRibbonColourAndWord) {
    enum Hue { Purple, Green, Red };
    const Hue hues[ScoreArt::kBadges] = {Purple, Green, Red};
    PixelBuffer pictures[ScoreArt::kBadges];
    for (int i = 0; i < ScoreArt::kBadges; ++i) {
        SCOPED_TRACE("badge " + std::to_string(i));
        pictures[i] = Pixels(ScoreArt::Badge(i, 1));
        // The ribbon's left end of the front band, clear of the word.
        Rgba band = At(pictures[i], 1, 56, 206);
        EXPECT_EQ(band.a, 255);
        switch (hues[i]) {
        case Purple:
            EXPECT_TRUE(band.b > band.g + 40 && band.r > band.g + 20);
            break;
        case Green:
            EXPECT_TRUE(band.g > band.r + 40 && band.g > band.b + 20);
            break;
        case Red:
            EXPECT_TRUE(band.r > band.g + 80 && band.r > band.b + 80);
            break;
        }
        // The word: light letters with dark outlines across the middle of the band.
        int light = 0, dark = 0;
        for (int x = 120; x < 400; ++x) {
            Rgba c = At(pictures[i], 1, float(x), 190);
            light += c.r > 220 && c.g > 200 ? 1 : 0;
            dark += c.r + c.g + c.b < 150 ? 1 : 0;
        }
        EXPECT_GT(light, 20);
        EXPECT_GT(dark, 6);
        // Clear corners, so a badge sits on the board as a shape.
        EXPECT_EQ(At(pictures[i], 1, 2, 2).a, 0);
        EXPECT_EQ(At(pictures[i], 1, 517, 2).a, 0);
    }
    EXPECT_GT(Difference(pictures[0], pictures[1]), 0.2);
    EXPECT_GT(Difference(pictures[0], pictures[2]), 0.2);
    EXPECT_GT(Difference(pictures[1], pictures[2]), 0.2);
}

TEST_F(ScoreArtTest, UnknownBadgesFallBackToTheFirst) {
    const PixelBuffer first = Pixels(ScoreArt::Badge(0, 1));
    for (int id : {-1, ScoreArt::kBadges, 99})
        EXPECT_EQ(Pixels(ScoreArt::Badge(id, 1)).pixels, first.pixels) << id;
}

TEST_F(ScoreArtTest, WinnerLeavesAPlainPlaqueForTheBalance) {
    const PixelBuffer p = Pixels(ScoreArt::Winner(1));
    // Inside the plaque every pixel is the same dark fill, give or take its gentle gradient.
    const float top = ScoreArt::kWinnerHeight - ScoreArt::kWinnerBand;
    for (float y = top + 32; y < ScoreArt::kWinnerHeight - 32; y += 4)
        for (float x = 200; x < 800; x += 4) {
            Rgba c = At(p, 1, x, y);
            ASSERT_GT(c.a, 200) << x << "," << y;
            ASSERT_LT(c.r + c.g + c.b, 150) << x << "," << y;
        }
    // Above it, the gold trophy stands in the middle.
    Rgba cup = At(p, 1, 500, 200);
    EXPECT_EQ(cup.a, 255);
    EXPECT_GT(cup.r, 150);
    EXPECT_LT(cup.b, cup.r - 60);
}

TEST_F(ScoreArtTest, CoinIsARoundGoldDisc) {
    const PixelBuffer p = Pixels(ScoreArt::Coin(2));
    EXPECT_EQ(At(p, 2, 1, 1).a, 0);
    EXPECT_EQ(At(p, 2, 78, 78).a, 0);
    Rgba face = At(p, 2, 40, 62);
    EXPECT_EQ(face.a, 255);
    EXPECT_GT(face.r, 180);
    EXPECT_LT(face.b, face.g);
}

TEST_F(ScoreArtTest, SameCallGivesTheSamePixels) {
    engine::TextRenderer::ClearCache();
    for (int i = 0; i < ScoreArt::kBadges; ++i)
        EXPECT_EQ(Pixels(ScoreArt::Badge(i, 1.25f)).pixels, Pixels(ScoreArt::Badge(i, 1.25f)).pixels) << i;
    EXPECT_EQ(Pixels(ScoreArt::Ring({1200, 200}, 1.25f)).pixels,
              Pixels(ScoreArt::Ring({1200, 200}, 1.25f)).pixels);
    EXPECT_EQ(Pixels(ScoreArt::Winner(1.25f)).pixels, Pixels(ScoreArt::Winner(1.25f)).pixels);
    EXPECT_EQ(Pixels(ScoreArt::Coin(1.25f)).pixels, Pixels(ScoreArt::Coin(1.25f)).pixels);
}

} // namespace
