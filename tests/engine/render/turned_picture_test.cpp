// A picture turned a quarter turn on SDL's software renderer keeps its shape: a 60 by 20 bar
// turned lies 20 wide and 60 tall, its marked end where the turn takes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TurnedPictureTest : public testing_support::EngineTest {};

TEST_F(TurnedPictureTest, AQuarterTurnKeepsThePicturesShape) {
    // 1920x1080 canvas units on 1920x1080 pixels: a unit is a pixel.
    auto renderer = SdlRenderer::OpenSoftware(1920, 1080);
    ASSERT_TRUE(renderer);
    PixelBuffer bar(60, 20, Color::Rgba8(255, 255, 255).packed());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            bar.at(x, y) = Color::Rgba8(255, 0, 0).packed(); // the left end marked red
    Texture texture(std::move(bar), "bar");
    // Turned a quarter turn counter-clockwise about (500, 500): the left end goes down.
    Quad turned{{{510, 470}, {490, 470}, {490, 530}, {510, 530}}};
    renderer->BeginFrame(Color::Rgba8(0, 0, 0));
    renderer->Draw(texture, {0, 0, 60, 20}, turned, Color::White());
    renderer->EndFrame();
    auto frame = renderer->ReadFrame();
    ASSERT_TRUE(frame);
    const uint32_t black = Color::Rgba8(0, 0, 0).packed(), red = Color::Rgba8(255, 0, 0).packed();
    int minX = 9999, maxX = -1, minY = 9999, maxY = -1;
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x)
            if (frame->at(x, y) != black) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_NEAR(maxX - minX + 1, 20, 1) << "as wide as the bar is tall";
    EXPECT_NEAR(maxY - minY + 1, 60, 1) << "as tall as the bar is long";
    // Canvas y 470 is the bottom end: pixel row 1080 - 475 lies in the red end.
    EXPECT_EQ(frame->at(500, 1080 - 475), red) << "the marked end where the turn takes it";
    EXPECT_NE(frame->at(500, 1080 - 525), red);
}

} // namespace
