// Pictures drawn on first use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

TEST(DeferredTexture, IsDrawnOnceWhenItsPixelsAreFirstAskedFor) {
    int draws = 0;
    // The size is given up front, so the sprite's rect can be filled in without calling the
    // drawing function, which counts its own calls.
    auto sprite = Sprite::Deferred(4, 2, [&] {
        ++draws;
        return PixelBuffer(4, 2, 0xff0000ffu);
    });
    EXPECT_EQ(draws, 0) << "nothing is drawn until shown";
    EXPECT_EQ(sprite->rect.width, 4);
    EXPECT_EQ(sprite->rect.height, 2);
    EXPECT_EQ(sprite->texture->pixels().at(3, 1), 0xff0000ffu);
    sprite->texture->pixels();
    EXPECT_EQ(draws, 1);
    sprite->texture->ReleasePixels();
    EXPECT_TRUE(sprite->texture->pixels().empty()) << "released after upload, not drawn again";
    EXPECT_EQ(draws, 1);
}

// The declared size holds: a 3x4 picture is dropped, pixels() comes back empty and width() still
// says 4.
TEST(DeferredTexture, APictureOfAnotherSizeIsRefusedWithALine) {
    std::vector<std::string> lines;
    Debug::setSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Texture texture(
        4, 4, [] { return PixelBuffer(3, 4); }, "odd");
    EXPECT_TRUE(texture.pixels().empty());
    EXPECT_EQ(texture.width(), 4);
    // Taken off before the test ends, because the sink refers to the local list.
    Debug::setSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "the picture odd came out 3x4, not 4x4; it is not drawn");
}

} // namespace
