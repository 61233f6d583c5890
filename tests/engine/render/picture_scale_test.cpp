// Shrinking pictures: the size kept in shape, and every output pixel the average of the area it
// covers.
#include <gtest/gtest.h>

#include "engine/render/PictureScale.h"

using namespace engine;

namespace {

uint32_t rgba(int r, int g, int b, int a = 255) {
    return Color::Rgba8(r, g, b, a).packed();
}

PixelBuffer row(std::vector<uint32_t> pixels, int height = 1) {
    PixelBuffer p(int(pixels.size()) / height, height);
    p.pixels = std::move(pixels);
    return p;
}

} // namespace

TEST(PictureScaleTest, TheLongerSideComesToTheLimitAndTheShapeStays) {
    struct Case {
        int width, height, maxSide;
        PictureSize size;
    } cases[] = {
        {4000, 3000, 512, {512, 384}}, {3000, 4000, 512, {384, 512}}, {1000, 1000, 512, {512, 512}},
        {512, 100, 512, {512, 100}},   {100, 50, 512, {100, 50}},     {4000, 3, 512, {512, 1}},
        {1, 4000, 512, {1, 512}},      {1001, 1000, 10, {10, 10}},    {0, 10, 512, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWithin(c.width, c.height, c.maxSide), c.size) << c.width << "x" << c.height;
}

TEST(PictureScaleTest, EachPixelIsTheAverageOfTheAreaItCovers) {
    // Whole blocks: 4x2 to 2x1 averages each 2x2 block.
    PixelBuffer blocks = row({rgba(0, 0, 0), rgba(100, 0, 0), rgba(0, 0, 40), rgba(0, 0, 80), //
                              rgba(0, 200, 0), rgba(100, 200, 0), rgba(0, 0, 120), rgba(0, 0, 160)},
                             2);
    EXPECT_EQ(ScaleDown(blocks, 2, 1).pixels, (std::vector<uint32_t>{rgba(50, 100, 0), rgba(0, 0, 100)}));

    // A third to two: the middle pixel is split between both; (0 + 90/2) / 1.5 = 30.
    PixelBuffer thirds = row({rgba(0, 0, 0), rgba(90, 90, 90), rgba(180, 180, 180)});
    EXPECT_EQ(ScaleDown(thirds, 2, 1).pixels, (std::vector<uint32_t>{rgba(30, 30, 30), rgba(150, 150, 150)}));

    // A clear pixel lends no colour: red beside clear green is half-covered red, not brown.
    PixelBuffer edge = row({rgba(255, 0, 0, 255), rgba(0, 255, 0, 0)});
    EXPECT_EQ(ScaleDown(edge, 1, 1).pixels, (std::vector<uint32_t>{rgba(255, 0, 0, 128)}));
    EXPECT_EQ(ScaleDown(row({rgba(9, 9, 9, 0), rgba(9, 9, 9, 0)}), 1, 1).pixels,
              (std::vector<uint32_t>{rgba(0, 0, 0, 0)}));
}

// A photo's finest detail, one-pixel stripes, shrinks to their even grey: picking pixels would
// give stripes of whatever it happened to land on.
TEST(PictureScaleTest, APhotoShrunkTo512KeepsItsDetailAsShading) {
    PixelBuffer stripes(4000, 3000);
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x)
            stripes.at(x, y) = x % 2 ? rgba(255, 255, 255) : rgba(0, 0, 0);
    PixelBuffer small = ScaleToFit(stripes, 512);
    ASSERT_EQ(small.width, 512);
    ASSERT_EQ(small.height, 384);
    for (int y = 0; y < small.height; y += 37)
        for (int x = 0; x < small.width; x += 13) {
            const auto* c = reinterpret_cast<const uint8_t*>(&small.pixels[size_t(y) * 512 + size_t(x)]);
            // Each output pixel covers 7.8125 stripes: its ends cut at most half a stripe more of one
            // colour, 16 of 255.
            EXPECT_NEAR(c[0], 128, 17) << x << "," << y;
            EXPECT_EQ(c[3], 255);
        }
    // One that fits already is left as it is.
    PixelBuffer fits = row({rgba(1, 2, 3), rgba(4, 5, 6)});
    EXPECT_EQ(ScaleToFit(fits, 512).pixels, fits.pixels);
}
