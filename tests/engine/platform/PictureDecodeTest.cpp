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

// The size is passed explicitly because the data holds zero bytes, at which a plain C string would
// end.
std::string webp() {
    return {reinterpret_cast<const char*>(kWebP), sizeof kWebP};
}

// Keeps the first 30 bytes of the WebP and writes the text over bytes 4 to 7, the RIFF size field.
// The RIFF and WEBP marks on either side stay, so the format is still recognised as WebP.
std::string svgInWebP() {
    std::string bytes = webp().substr(0, 30);
    bytes.replace(4, 4, "<svg");
    return bytes;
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

// One opaque colour throughout, so a decoded picture can be compared with a vector of repeated
// pixels.
std::string png(int width, int height) {
    return *ImageCodec::EncodePNG(PixelBuffer(width, height, rgba(10, 20, 30, 255)));
}

// A PNG header claiming a size, with nothing after it.
std::string pngClaiming(uint32_t width, uint32_t height) {
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: 4 for length, 4 for type, 13 of
    // data and 4 of checksum. Width starts at byte 16 and height at byte 20.
    std::string bytes = png(1, 1).substr(0, 33);
    // PNG stores numbers with the high byte first, so the shifts run 24, 16, 8, 0. A width of
    // 20000 is 0x4E20 and becomes 00 00 4E 20. The checksum stays that of the 1x1 header.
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
    // Rows run from the top, each from left to right. The half transparent yellow keeps its full
    // 255 in red and green, so colour is not multiplied by alpha.
    EXPECT_EQ(fromWebP.picture->pixels,
              (std::vector<uint32_t>{rgba(255, 0, 0, 255), rgba(0, 255, 0, 255), rgba(0, 0, 255, 255),
                                     rgba(255, 255, 255, 255), rgba(0, 0, 0, 255), rgba(255, 255, 0, 128)}));

    auto fromPng = ImageCodec::DecodePicture(png(5, 4));
    ASSERT_TRUE(fromPng) << fromPng.error;
    // 5 * 4 = 20 equal pixels.
    EXPECT_EQ(fromPng.picture->pixels, std::vector<uint32_t>(20, rgba(10, 20, 30, 255)));

    // JPEG is lossy: the corners of the gradient come back near their colours.
    TempDir dir;
    auto fromJpeg = ImageCodec::DecodePicture(jpeg(dir, 64, 48));
    ASSERT_TRUE(fromJpeg) << fromJpeg.error;
    ASSERT_EQ(fromJpeg.picture->width, 64);
    ASSERT_EQ(fromJpeg.picture->height, 48);
    // Allows each colour channel to be off by up to 23, but alpha must be exactly 255 because JPEG
    // stores none. Reading through a byte pointer gives R, G, B, A in memory order.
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
    // The reason is the part of the error that must appear. The two oversized headers meet
    // different limits: 20000 is over 16384 on one side, while 10000x10000 has both sides within
    // it and is refused for its 100 million pixels.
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
        // Found by the fuzzer: SDL's generic loader took it for an SVG, whatever it was told.
        {"a WebP that mentions <svg", svgInWebP(), "the WebP picture does not decode"},
        {"a PNG too wide", pngClaiming(20000, 10), "20000x10 pixels, larger than 16384 a side"},
        {"a PNG of too many pixels", pngClaiming(10000, 10000), "10000x10000 pixels"},
        {"a PNG of no pixels", pngClaiming(0, 10), "the PNG picture is empty"},
    };
    for (const Case& c : cases) {
        auto loaded = ImageCodec::DecodePicture(c.bytes);
        EXPECT_FALSE(loaded) << c.what;
        // A search rather than an equality, so a reason may be just the start of the sentence the
        // decoder gives.
        EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << c.what << ": " << loaded.error;
        // A refusal that speaks of SVG would show that the data had reached a loader for a format
        // outside the three accepted ones.
        EXPECT_EQ(loaded.error.find("SVG"), std::string::npos) << c.what << ": " << loaded.error;
    }
}

// Puts one good photo beside files that must be refused for their size, their kind or their
// content, and checks that the error tells which it was.
TEST(PictureDecodeTest, FilesAreReadOnlyWhenTheyArePicturesOfASensibleSize) {
    TempDir dir;
    auto path = [&](const char* name) { return dir.path() / name; };
    std::string photo = jpeg(dir, 64, 48);
    std::ofstream(path("photo.jpg"), std::ios::binary) << photo;
    // 100 << 20 bytes is exactly the 100.0 MB quoted in the error. The file is sparse, so it has
    // that length without its data being written.
    testing_support::MakeSparseFile(path("huge.jpg"), uintmax_t(100) << 20);
    std::filesystem::create_directory(path("folder.png"));
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a loader that opened it that way would hang the test.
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
    // Content errors must name the file as well, as the half.jpg row shows: DecodePicture knows
    // just the bytes, while LoadPicture knows the path.
    for (const Case& c : cases) {
        auto refused = ImageCodec::LoadPicture(path(c.name));
        EXPECT_FALSE(refused) << c.name;
        EXPECT_NE(refused.error.find(c.reason), std::string::npos) << c.name << ": " << refused.error;
    }
    // A smaller cap of the caller's own.
    EXPECT_FALSE(ImageCodec::LoadPicture(path("photo.jpg"), 100));
}

namespace {

// An APP1 segment whose EXIF says how the camera was held, in either byte order.
std::string exifSegment(int orientation, bool little) {
    // Builds a 16-bit number in the chosen byte order. 42 becomes 2A 00 in little endian and 00 2A
    // in big endian.
    auto u16 = [&](int v) {
        return little ? std::string{char(v & 0xFF), char(v >> 8)} : std::string{char(v >> 8), char(v & 0xFF)};
    };
    // Fills the upper half with zero, so it holds for values below 65536, which covers the ones
    // used here.
    auto u32 = [&](int v) { return little ? u16(v) + u16(0) : u16(0) + u16(v); };
    // The TIFF header: the byte order mark, the fixed number 42, and the offset 8 of the first
    // directory, which follows this 8-byte header directly.
    std::string tiff = std::string(little ? "II" : "MM") + u16(42) + u32(8);
    // A directory with one entry: tag 0x0112 is orientation, type 3 a 16-bit number, count 1. The
    // value is padded to the 4 bytes of its field, and the closing zero says that no directory
    // follows.
    tiff += u16(1) + u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0) + u32(0);
    // The length 6 keeps the two zero bytes that belong to the Exif mark and would otherwise end
    // the string.
    std::string segment = std::string("Exif\0\0", 6) + tiff;
    // A JPEG segment length counts its own two bytes but not the marker. Here 6 + 26 + 2 = 34,
    // written high byte first as 00 22 whatever order the TIFF part uses.
    size_t length = segment.size() + 2;
    return std::string{'\xFF', '\xE1', char(length >> 8), char(length & 0xFF)} + segment;
}

} // namespace

// A photo comes out as it was seen through the camera, whichever way the camera was held.
TEST(PictureDecodeTest, APhotoIsTurnedAsTheCameraHeldIt) {
    constexpr Color R = Color::Rgba8(255, 0, 0), B = Color::Rgba8(0, 0, 255), G = Color::Rgba8(0, 255, 0),
                    W = Color::Rgba8(255, 255, 255);
    // Stored as the sensor saw it: red and blue above, green and white below.
    PixelBuffer stored(64, 32);
    // Each quadrant is 32x16 pixels of one colour, so its middle lies well away from the edges
    // that JPEG blurs.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            stored.at(x, y) = (y < 16 ? (x < 32 ? R : B) : (x < 32 ? G : W)).packed();
    TempDir dir;
    ASSERT_TRUE(testing_support::SaveJPEG(stored, dir.path() / "q.jpg"));
    std::string photo = testing_support::ReadBytes(dir.path() / "q.jpg");

    // The corners are the colours expected after turning. Orientation 6 is a quarter turn
    // clockwise: the stored bottom left, green, comes to the top left, and the stored top left,
    // red, to the top right.
    struct Case {
        int orientation;
        Color topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {1, R, B, G, W}, {2, B, R, W, G}, {3, W, G, B, R}, {4, G, W, R, B},
        {5, R, G, B, W}, {6, G, R, W, B}, {7, W, B, G, R}, {8, B, W, R, G},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.orientation));
        // The segment goes right after the two-byte start marker. Odd orientations are written in
        // little endian and even ones in big endian, so the table covers both orders.
        std::string bytes =
            photo.substr(0, 2) + exifSegment(c.orientation, c.orientation % 2) + photo.substr(2);
        auto loaded = ImageCodec::DecodePicture(bytes);
        ASSERT_TRUE(loaded) << loaded.error;
        const PixelBuffer& p = *loaded.picture;
        // Orientations 5 to 8 swap the axes, so 64x32 comes out as 32x64.
        bool turned = c.orientation >= 5;
        ASSERT_EQ(p.width, turned ? 32 : 64);
        ASSERT_EQ(p.height, turned ? 64 : 32);
        // Compares one pixel with a colour whose channels run from 0 to 1, hence the factor 255.
        // The tolerance absorbs the JPEG loss and still tells the four colours apart, as they
        // differ by 255 in at least one channel.
        auto is = [&](int x, int y, Color want) {
            const auto* got =
                reinterpret_cast<const uint8_t*>(&p.pixels[size_t(y) * size_t(p.width) + size_t(x)]);
            return std::abs(got[0] - int(want.r * 255)) < 40 && std::abs(got[1] - int(want.g * 255)) < 40 &&
                   std::abs(got[2] - int(want.b * 255)) < 40;
        };
        // A quarter in from each side is the middle of a quadrant: x 16 and 48, y 8 and 24 for an
        // unturned picture.
        int qx = p.width / 4, qy = p.height / 4;
        EXPECT_TRUE(is(qx, qy, c.topLeft));
        EXPECT_TRUE(is(p.width - qx, qy, c.topRight));
        EXPECT_TRUE(is(qx, p.height - qy, c.bottomLeft));
        EXPECT_TRUE(is(p.width - qx, p.height - qy, c.bottomRight));
    }
}
