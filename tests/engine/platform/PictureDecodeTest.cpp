// Pictures from outside: PNG, JPEG and WebP decoded, and every kind of bad file refused with a
// sentence that says why, before anything large is read or allocated.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/platform/ImageCodec.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestPictures.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// A 3x2 lossless WebP: red, green, blue; white, black, yellow at half alpha.
const uint8_t kWebP[] = {
    0x52, 0x49, 0x46, 0x46, 0x38, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x4c,
    0x2b, 0x00, 0x00, 0x00, 0x2f, 0x02, 0x40, 0x00, 0x10, 0x2f, 0x20, 0x10, 0x48, 0xda, 0x1f, 0x7a,
    0x8d, 0xf9, 0x17, 0x10, 0x14, 0xf9, 0x3f, 0x9a, 0x80, 0xa0, 0xe8, 0xba, 0xe5, 0x02, 0xb3, 0xa5,
    0x6c, 0x14, 0x14, 0xa4, 0x6d, 0xc0, 0xe2, 0xee, 0x29, 0x59, 0x44, 0xff, 0xe3, 0xea, 0x00, 0x00,
};

std::string webp() {
    return {reinterpret_cast<const char*>(kWebP), sizeof kWebP};
}

uint32_t rgba(int r, int g, int b, int a) {
    return Color::Rgba8(r, g, b, a).packed();
}

// The JPEG of a gradient, as bytes.
std::string jpeg(const TempDir& dir, int width, int height) {
    auto file = dir.path() / "made.jpg";
    EXPECT_TRUE(testing_support::SaveJPEG(testing_support::Gradient(width, height), file));
    return testing_support::ReadBytes(file);
}

std::string png(int width, int height) {
    return *ImageCodec::EncodePNG(PixelBuffer(width, height, rgba(10, 20, 30, 255)));
}

// A PNG header claiming a size, with nothing after it.
std::string pngClaiming(uint32_t width, uint32_t height) {
    std::string bytes = png(1, 1).substr(0, 33);
    for (int i = 0; i < 4; ++i) {
        bytes[size_t(16 + i)] = char(width >> (24 - 8 * i));
        bytes[size_t(20 + i)] = char(height >> (24 - 8 * i));
    }
    return bytes;
}

} // namespace

TEST(PictureDecodeTest, EachFormatDecodesToItsPixels) {
    auto fromWebP = ImageCodec::DecodePicture(webp());
    ASSERT_TRUE(fromWebP) << fromWebP.error;
    EXPECT_EQ(fromWebP.picture->width, 3);
    EXPECT_EQ(fromWebP.picture->height, 2);
    EXPECT_EQ(fromWebP.picture->pixels,
              (std::vector<uint32_t>{rgba(255, 0, 0, 255), rgba(0, 255, 0, 255), rgba(0, 0, 255, 255),
                                     rgba(255, 255, 255, 255), rgba(0, 0, 0, 255), rgba(255, 255, 0, 128)}));

    auto fromPng = ImageCodec::DecodePicture(png(5, 4));
    ASSERT_TRUE(fromPng) << fromPng.error;
    EXPECT_EQ(fromPng.picture->pixels, std::vector<uint32_t>(20, rgba(10, 20, 30, 255)));

    // JPEG is lossy: the corners of the gradient come back near their colours.
    TempDir dir;
    auto fromJpeg = ImageCodec::DecodePicture(jpeg(dir, 64, 48));
    ASSERT_TRUE(fromJpeg) << fromJpeg.error;
    ASSERT_EQ(fromJpeg.picture->width, 64);
    ASSERT_EQ(fromJpeg.picture->height, 48);
    auto near = [](uint32_t got, int r, int g, int b) {
        const auto* c = reinterpret_cast<const uint8_t*>(&got);
        return std::abs(c[0] - r) < 24 && std::abs(c[1] - g) < 24 && std::abs(c[2] - b) < 24 && c[3] == 255;
    };
    EXPECT_TRUE(near(fromJpeg.picture->at(0, 0), 0, 0, 128));
    EXPECT_TRUE(near(fromJpeg.picture->at(63, 47), 255, 255, 128));
}

TEST(PictureDecodeTest, BadDataIsRefusedWithItsReason) {
    TempDir dir;
    std::string photo = jpeg(dir, 64, 48), whole = png(5, 4);
    std::string noEnd = photo.substr(0, photo.size() - 2); // all but the end-of-image marker
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"text", "a picture, honestly", "not a PNG, JPEG or WebP picture"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", "not a PNG, JPEG or WebP picture"},
        {"a PNG cut short", whole.substr(0, whole.size() / 2), "the PNG picture does not decode"},
        {"a PNG header alone", whole.substr(0, 16), "the PNG picture is cut short or damaged"},
        {"a JPEG cut in half", photo.substr(0, photo.size() / 2), "the JPEG picture is cut short"},
        {"a JPEG without its end", noEnd, "the JPEG picture is cut short"},
        {"a JPEG of headers only", photo.substr(0, 20), "the JPEG picture is cut short or damaged"},
        {"a WebP cut short", webp().substr(0, 40), "the WebP picture does not decode"},
        {"a PNG too wide", pngClaiming(20000, 10), "20000x10 pixels, larger than 16384 a side"},
        {"a PNG of too many pixels", pngClaiming(10000, 10000), "10000x10000 pixels"},
        {"a PNG of no pixels", pngClaiming(0, 10), "the PNG picture is empty"},
    };
    for (const Case& c : cases) {
        auto loaded = ImageCodec::DecodePicture(c.bytes);
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << c.what << ": " << loaded.error;
    }
}

TEST(PictureDecodeTest, FilesAreReadOnlyWhenTheyArePicturesOfASensibleSize) {
    TempDir dir;
    auto path = [&](const char* name) { return dir.path() / name; };
    std::string photo = jpeg(dir, 64, 48);
    std::ofstream(path("photo.jpg"), std::ios::binary) << photo;
    testing_support::MakeSparseFile(path("huge.jpg"), uintmax_t(100) << 20);
    std::filesystem::create_directory(path("folder.png"));
    ASSERT_EQ(::mkfifo(path("pipe.png").c_str(), 0600), 0);
    std::ofstream(path("half.jpg"), std::ios::binary) << photo.substr(0, photo.size() / 2);

    auto loaded = ImageCodec::LoadPicture(path("photo.jpg"));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.picture->width, 64);

    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"huge.jpg", "is 100.0 MB; a picture may be at most 32.0 MB"},
        {"missing.jpg", "no file at"},
        {"folder.png", "is not a file"},
        {"pipe.png", "is not a file"}, // opened without waiting for a writer
        {"half.jpg", "half.jpg: the JPEG picture is cut short"},
    };
    for (const Case& c : cases) {
        auto refused = ImageCodec::LoadPicture(path(c.name));
        EXPECT_FALSE(refused) << c.name;
        EXPECT_NE(refused.error.find(c.reason), std::string::npos) << c.name << ": " << refused.error;
    }
    // A smaller cap of the caller's own.
    EXPECT_FALSE(ImageCodec::LoadPicture(path("photo.jpg"), 100));
}
