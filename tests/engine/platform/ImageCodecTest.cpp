/*
 * Checks that a picture survives the trip through PNG bytes and PNG files with its pixels
 * unchanged, and that bad input gives nullopt and a logged reason. The tests share one small
 * picture, built afresh at each call, and send it through EncodePNG and DecodePNG or through
 * SavePNG and LoadPNG. The failure tests listen to the log with LogCapture.
 */
#include "engine/platform/ImageCodec.h"

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "tests/engine/platform/PlatformFixtures.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using platform_test::LogCapture;
using testing_support::TempDir;

namespace {

// Every channel varies on its own, and some pixels are fully transparent but coloured:
// straight alpha must keep their colour.
PixelBuffer testPicture() {
    // Width and height differ, so swapped axes would show. Pixel (0, 3) is one of the coloured
    // transparent ones: red 0, green 3 * 61 = 183, blue 5, alpha 0 * 40 = 0.
    PixelBuffer picture(7, 5);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y) =
                Color::Rgba8(x * 37 % 256, y * 61 % 256, (x * y * 13 + 5) % 256, (x + y) % 3 ? 255 : x * 40)
                    .packed();
    return picture;
}

} // namespace

TEST(ImageCodecTest, EncodedPicturesDecodeToTheSamePixels) {
    PixelBuffer picture = testPicture();
    auto png = ImageCodec::EncodePNG(picture);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->substr(1, 3), "PNG");
    auto decoded = ImageCodec::DecodePNG(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 7);
    EXPECT_EQ(decoded->height, 5);
    EXPECT_EQ(decoded->pixels, picture.pixels);
    // Memory order is R, G, B, A whatever the machine's byte order.
    const auto* bytes = reinterpret_cast<const uint8_t*>(decoded->pixels.data());
    // Bytes 4 to 7 are the pixel at (1, 0): red 1 * 37, green 0, blue 5, and alpha 255 because (1
    // + 0) % 3 is not 0.
    EXPECT_EQ((std::vector<int>{bytes[4], bytes[5], bytes[6], bytes[7]}), (std::vector<int>{37, 0, 5, 255}));
}

TEST(ImageCodecTest, EncodingIsDeterministic) {
    EXPECT_EQ(ImageCodec::EncodePNG(testPicture()), ImageCodec::EncodePNG(testPicture()));
}

TEST(ImageCodecTest, SavedFilesLoadBack) {
    TempDir dir;
    ASSERT_TRUE(ImageCodec::SavePNG(testPicture(), dir.path() / "shot.png"));
    auto loaded = ImageCodec::LoadPNG(dir.path() / "shot.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixels, testPicture().pixels);
}

TEST(ImageCodecTest, BytesThatAreNotAPictureDoNotDecode) {
    std::string png = *ImageCodec::EncodePNG(testPicture());
    for (std::string bytes : {std::string(), std::string("definitely not an image"),
                              png.substr(0, png.size() / 2), std::string("BM") + std::string(60, '\0')}) {
        // A fresh capture for each input, so its first line belongs to this input.
        LogCapture log;
        EXPECT_EQ(ImageCodec::DecodePNG(bytes), std::nullopt) << bytes.size() << " bytes";
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines()[0].find("image does not decode: "), std::string::npos) << log.lines()[0];
    }
}

TEST(ImageCodecTest, EmptyOrInconsistentPicturesDoNotEncode) {
    PixelBuffer inconsistent(4, 4);
    // Leaves 15 pixels for a size that needs 16.
    inconsistent.pixels.pop_back();
    for (const PixelBuffer& picture : {PixelBuffer(), inconsistent}) {
        LogCapture log;
        EXPECT_EQ(ImageCodec::EncodePNG(picture), std::nullopt);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}
