/*
 * Turns PNG, JPEG and WebP bytes into RGBA pixel buffers, and pixel buffers into PNG, through
 * SDL_image. DecodePNG takes PNG alone and logs why it failed, while DecodePicture finds the
 * format from the first bytes and returns the reason as text. DecodePicture reads the claimed size
 * from the raw header before a decoder runs, holds the decoded surface to it, and turns a JPEG by
 * its EXIF orientation last. LoadPNG and LoadPicture read a file and pass its bytes on. The byte
 * helpers index without checks, so their callers test the length first.
 */
#include "engine/platform/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

// The decoders that started, as IMG_Init's flags; started once, whichever thread decodes first.
int ensureInit() {
    static const int started = [] {
        int flags = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
        for (auto [flag, name] :
             {std::pair{IMG_INIT_PNG, "PNG"}, {IMG_INIT_JPG, "JPEG"}, {IMG_INIT_WEBP, "WebP"}})
            if ((flags & flag) == 0)
                Report::Warning(std::string(name) + " support does not start: " + IMG_GetError());
        // A decoder that is missing only causes a warning here; DecodePicture tests its bit before
        // it uses it.
        return flags;
    }();
    return started;
}

std::optional<PixelBuffer> fail(std::string_view reason) {
    Report::Warning("image does not decode: " + std::string(reason));
    return std::nullopt;
}

// An SDL stream that appends to a string, since the encoded size is not known up front.
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream borrows the string, which must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr; // write position, as an offset
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto& text = *static_cast<std::string*>(self->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? Sint64(reinterpret_cast<intptr_t>(self->hidden.unknown.data2))
                                              : Sint64(text.size());
        // The new position is the base plus a signed offset: at position 10, RW_SEEK_CUR with -4
        // gives 6. A position past the end is allowed, and the string grows only on the next
        // write.
        Sint64 at = base + offset;
        if (at < 0) return SDL_SetError("seek before start");
        self->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(at));
        return at;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& text = *static_cast<std::string*>(self->hidden.unknown.data1);
        size_t at = size_t(reinterpret_cast<intptr_t>(self->hidden.unknown.data2));
        size_t n = size * count;
        // Grows the string only when the write passes its end, so writing 4 bytes at 8 into 100
        // bytes overwrites and leaves 100. A gap left by a seek is filled with zeros.
        if (text.size() < at + n) text.resize(at + n);
        std::memcpy(text.data() + at, data, n);
        self->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(at + n));
        // SDL counts whole objects here, not bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // Frees the stream alone; the string stays with the caller.
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

} // namespace

std::optional<PixelBuffer> ImageCodec::DecodePNG(std::span<const uint8_t> bytes) {
    ensureInit();
    // The stream reads straight from the caller's bytes without a copy, so it is closed before
    // this method returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    // IMG_Load would sniff every format it knows; only PNG is expected here.
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        return fail("not a PNG");
    }
    // A downloaded picture may claim any size; refuse before the decoder allocates for it.
    if (bytes.size() >= 24) {
        // Reads a big-endian side length. Width and height stand at 16 and 20, after the 8-byte
        // signature and the first chunk's 4-byte length and 4-byte type; 00 00 04 00 gives 1024.
        // Input shorter than 24 bytes has no full size and is left to the loader to refuse.
        auto side = [&](size_t at) {
            return uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        };
        if (side(16) > uint32_t(kMaxSide) || side(20) > uint32_t(kMaxSide)) {
            SDL_RWclose(rw);
            return fail("larger than " + std::to_string(kMaxSide) + " pixels a side");
        }
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    // The loader does not close the stream, so it is closed here whether or not decoding worked.
    SDL_RWclose(rw);
    if (!loaded) return fail(IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(SDL_GetError());

    PixelBuffer picture(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface may pad its rows: pitch is the distance between them
    // in bytes, while the buffer's rows are packed at 4 bytes a pixel.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&picture.at(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

std::optional<PixelBuffer> ImageCodec::DecodePNG(std::string_view bytes) {
    return DecodePNG(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<PixelBuffer> ImageCodec::LoadPNG(const std::filesystem::path& path) {
    auto bytes = FileSystem::ReadFile(path);
    return bytes ? DecodePNG(*bytes) : std::nullopt;
}

std::optional<std::string> ImageCodec::EncodePNG(const PixelBuffer& picture) {
    // SDL will read width times height pixels from the vector, so a count that disagrees with the
    // sides is refused before it gets the pointer.
    if (picture.empty() || picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) {
        Report::Warning("image does not encode: " + std::to_string(picture.width) + "x" +
                        std::to_string(picture.height) + " with " + std::to_string(picture.pixels.size()) +
                        " pixels");
        return std::nullopt;
    }
    ensureInit();
    // SDL only reads the pixels here, but its surface type has no const form.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    std::string out;
    SDL_RWops* rw = surface ? stringWriter(out) : nullptr;
    // The last argument makes SDL_image close the stream, which frees rw through the close
    // function above, so rw is not touched afterwards.
    bool ok = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
    if (!ok) Report::Warning(std::string("image does not encode: ") + SDL_GetError());
    // The surface only borrows the picture's pixels, so freeing it leaves them in place.
    if (surface) SDL_FreeSurface(surface);
    if (!ok) return std::nullopt;
    return out;
}

bool ImageCodec::SavePNG(const PixelBuffer& picture, const std::filesystem::path& path) {
    auto bytes = EncodePNG(picture);
    // The picture is encoded in memory first, so a failed encoding leaves the target file as it
    // was.
    return bytes && FileSystem::WriteFileAtomic(path, *bytes);
}

namespace {

// Big-endian: the bytes 01 02 give 258, where le16 gives 513.
uint32_t be16(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) << 8 | b[at + 1];
}
uint32_t be32(std::span<const uint8_t> b, size_t at) {
    return be16(b, at) << 16 | be16(b, at + 2);
}
uint32_t le16(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at + 1]) << 8 | b[at];
}
uint32_t le24(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at + 2]) << 16 | le16(b, at);
}

struct Size {
    uint32_t width = 0, height = 0;
};

// The size a picture's header claims, read before any decoder allocates for it; none when the
// header is not there.
std::optional<Size> claimedSize(ImageCodec::Format format, std::span<const uint8_t> b) {
    switch (format) {
    case ImageCodec::Format::PNG:
        // The first chunk must be IHDR, its type at 12 and the two sides at 16 and 20; 24 bytes
        // cover both.
        if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
        return Size{be32(b, 16), be32(b, 20)};
    case ImageCodec::Format::JPEG: {
        // Segments up to the first frame header (SOF0 to SOF15 but for DHT, JPG and DAC).
        size_t i = 2;
        // i stands on a marker's 0xFF, starting after the two-byte start-of-image marker. Four
        // bytes are needed for the marker and the length behind it.
        while (i + 4 <= b.size()) {
            if (b[i] != 0xFF) return std::nullopt;
            uint8_t marker = b[i + 1];
            if (marker == 0xFF) {
                ++i; // fill byte
                continue;
            }
            // These markers stand alone with no length, so only their two bytes are skipped.
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            // The image ends or its scan data begins before any frame header, so there is no size
            // to find.
            if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
            size_t length = be16(b, i + 2);
            bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // From the marker on, a frame header has 2 bytes of marker, 2 of length, 1 of
                // precision, then height at 5 and width at 7. The bytes 02 58 03 20 there mean 600
                // high and 800 wide.
                if (length < 7 || i + 9 > b.size()) return std::nullopt;
                return Size{be16(b, i + 7), be16(b, i + 5)};
            }
            if (length < 2) return std::nullopt;
            // The length counts its own two bytes but not the marker: a length of 16 moves i by
            // 18.
            i += 2 + length;
        }
        return std::nullopt;
    }
    case ImageCodec::Format::WebP:
        // The furthest byte read in the three layouts below is at 29.
        if (b.size() < 30) return std::nullopt;
        if (std::memcmp(b.data() + 12, "VP8 ", 4) == 0) {
            if (b[23] != 0x9D || b[24] != 0x01 || b[25] != 0x2A) return std::nullopt;
            // Each side takes the low 14 bits; the top two are a scaling hint and are masked off.
            return Size{le16(b, 26) & 0x3FFF, le16(b, 28) & 0x3FFF};
        }
        if (std::memcmp(b.data() + 12, "VP8L", 4) == 0) {
            if (b[20] != 0x2F) return std::nullopt;
            // Width and height are packed as 14 bits each, both stored less one: 800 by 600 is
            // held as 799 in the low bits and 599 above them.
            uint32_t bits = le24(b, 21) | uint32_t(b[24]) << 24;
            return Size{(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
        }
        // The canvas sides are 24-bit values, also stored less one, so zero here means one pixel.
        if (std::memcmp(b.data() + 12, "VP8X", 4) == 0) return Size{le24(b, 24) + 1, le24(b, 27) + 1};
        return std::nullopt;
    case ImageCodec::Format::Unknown:
        break;
    }
    return std::nullopt;
}

// Whether a JPEG's data runs to its end-of-image marker. The decoder fills a picture cut short
// with grey and calls it a success, so a half-copied photo would otherwise be taken.
bool jpegComplete(std::span<const uint8_t> b) {
    size_t i = 2, n = b.size();
    while (true) {
        // Each round expects a marker at i. A segment length that led past the end is caught here
        // as well.
        if (i >= n || b[i] != 0xFF) return false;
        while (i < n && b[i] == 0xFF)
            ++i;
        if (i >= n) return false;
        uint8_t marker = b[i++];
        // Bytes after the end marker are not looked at, so trailing data does no harm.
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (i + 2 > n) return false;
        size_t length = be16(b, i);
        if (length < 2) return false;
        // i is already past the marker here, so the length alone leads to the next one.
        i += length;
        // Only a start-of-scan segment is followed by coded data; after the others the next marker
        // comes at once.
        if (marker != 0xDA) continue;
        // The entropy-coded data runs to the next marker that is not a stuffed zero or a restart.
        while (true) {
            const void* found = i < n ? std::memchr(b.data() + i, 0xFF, n - i) : nullptr;
            if (!found) return false;
            i = size_t(static_cast<const uint8_t*>(found) - b.data());
            if (i + 1 >= n) return false;
            uint8_t next = b[i + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                i += 2;
            } else if (next == 0xFF) {
                // Steps by one, since the second 0xFF may begin the marker itself: FF FF D9 must
                // still be seen as the end.
                ++i;
            } else {
                // i is left on the 0xFF, so the outer loop reads the marker. A picture with
                // several scans comes through here once for each.
                break;
            }
        }
    }
}

// How a camera held the photo: the EXIF orientation (1 to 8) of a JPEG's APP1 segment; 1 when
// it has none. Cameras store the sensor's rows as they are and say how to turn them.
int jpegOrientation(std::span<const uint8_t> b) {
    size_t i = 2;
    while (i + 4 <= b.size() && b[i] == 0xFF) {
        uint8_t marker = b[i + 1];
        // The search stops at the scan data or the end of the image; an orientation is looked for
        // only before them.
        if (marker == 0xDA || marker == 0xD9) break;
        size_t length = be16(b, i + 2);
        if (length < 2 || i + 2 + length > b.size()) break;
        std::span<const uint8_t> segment = b.subspan(i + 4, length - 2);
        i += 2 + length;
        // 14 bytes are the 6 of the Exif label and the 8 of the TIFF header, which the reads up to
        // u32(4) need. An APP1 segment with another label is passed over.
        if (marker != 0xE1 || segment.size() < 14 || std::memcmp(segment.data(), "Exif\0\0", 6) != 0)
            continue;
        std::span<const uint8_t> tiff = segment.subspan(6);
        bool little = tiff[0] == 'I' && tiff[1] == 'I';
        if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
        // The TIFF header names its own byte order, II for little-endian and MM for big-endian,
        // and the numbers below follow it.
        auto u16 = [&](size_t at) { return little ? le16(tiff, at) : be16(tiff, at); };
        auto u32 = [&](size_t at) {
            return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
        };
        // Offsets count from the start of the TIFF header, not of the segment or the file.
        size_t ifd = u32(4);
        if (ifd + 2 > tiff.size()) return 1;
        size_t entries = u16(ifd);
        for (size_t e = 0; e < entries; ++e) {
            // Entries are 12 bytes each after a 2-byte count: with the directory at 8, the entry
            // at index 2 starts at 8 + 2 + 24 = 34.
            size_t at = ifd + 2 + e * 12;
            if (at + 12 > tiff.size()) return 1;
            // The orientation tag, a SHORT, one of it.
            if (u16(at) == 0x0112 && u16(at + 2) == 3 && u32(at + 4) == 1) {
                // A SHORT fills the first two bytes of the 4-byte value field in either byte
                // order, so it is read as 16 bits.
                uint32_t value = u16(at + 8);
                return value >= 1 && value <= 8 ? int(value) : 1;
            }
        }
        return 1;
    }
    return 1;
}

// The picture as it is meant to be seen, for an EXIF orientation.
PixelBuffer oriented(PixelBuffer p, int orientation) {
    if (orientation <= 1 || orientation > 8) return p;
    const int w = p.width, h = p.height;
    bool turned = orientation >= 5; // a quarter turn: the sides swap
    PixelBuffer out(turned ? h : w, turned ? w : h);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Works backwards: for each output pixel it finds the source pixel, so no output pixel
            // is missed. For orientation 6, a 4x3 picture becomes 3x4, and output (0, 0) comes
            // from (0, 2), the bottom left corner.
            int sx = x, sy = y;
            switch (orientation) {
            case 2: // mirrored
                sx = w - 1 - x;
                break;
            case 3: // half a turn
                sx = w - 1 - x, sy = h - 1 - y;
                break;
            case 4: // mirrored top to bottom
                sy = h - 1 - y;
                break;
            case 5: // mirrored along the diagonal
                sx = y, sy = x;
                break;
            case 6: // a quarter turn clockwise
                sx = y, sy = h - 1 - x;
                break;
            case 7: // mirrored along the other diagonal
                sx = w - 1 - y, sy = h - 1 - x;
                break;
            case 8: // a quarter turn anticlockwise
                sx = w - 1 - y, sy = x;
                break;
            }
            out.at(x, y) = p.at(sx, sy);
        }
    return out;
}

std::string megabytes(uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

ImageCodec::Loaded refused(std::string error) {
    return {std::nullopt, std::move(error)};
}

} // namespace

ImageCodec::Format ImageCodec::Sniff(std::span<const uint8_t> b) {
    static constexpr uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return Format::PNG;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::JPEG;
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0)
        return Format::WebP;
    return Format::Unknown;
}

// Checks run before the decoder in a fixed order: format, decoder present, claimed size, limits
// and, for JPEG, completeness. Each refusal returns its own text and logs nothing here.
ImageCodec::Loaded ImageCodec::DecodePicture(std::span<const uint8_t> bytes) {
    Format format = Sniff(bytes);
    if (format == Format::Unknown)
        return refused(bytes.empty() ? "the file is empty" : "the file is not a PNG, JPEG or WebP picture");
    const char* name = format == Format::PNG ? "PNG" : format == Format::JPEG ? "JPEG" : "WebP";
    int flag = format == Format::PNG ? IMG_INIT_PNG : format == Format::JPEG ? IMG_INIT_JPG : IMG_INIT_WEBP;
    if ((ensureInit() & flag) == 0) return refused(std::string(name) + " pictures cannot be read here");

    std::optional<Size> size = claimedSize(format, bytes);
    if (!size)
        return refused(std::string("the ") + name + " picture is cut short or damaged: it has no size");
    if (size->width == 0 || size->height == 0)
        return refused(std::string("the ") + name + " picture is empty");
    // The product is taken in 64 bits, where two 32-bit sides within kMaxSide cannot wrap. It is
    // limited apart from the sides, since two allowed sides can still make too many pixels.
    std::string claimed = std::to_string(size->width) + "x" + std::to_string(size->height);
    if (size->width > uint32_t(kMaxSide) || size->height > uint32_t(kMaxSide) ||
        int64_t(size->width) * size->height > kMaxPixels)
        return refused("the picture is " + claimed + " pixels, larger than " + std::to_string(kMaxSide) +
                       " a side or " + std::to_string(kMaxPixels / 1000000) + " million pixels in all");
    if (format == Format::JPEG && !jpegComplete(bytes)) return refused("the JPEG picture is cut short");

    // SDL takes the length as an int, so a larger one could not be passed on correctly.
    if (bytes.size() > size_t(INT_MAX)) return refused("the picture is larger than 2 GB");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return refused(SDL_GetError());
    // The format's own loader: SDL's generic one sniffs every format it knows whatever it is
    // told, and would hand a WebP that mentions "<svg" to the SVG reader.
    SDL_Surface* loaded = format == Format::PNG    ? IMG_LoadPNG_RW(rw)
                          : format == Format::JPEG ? IMG_LoadJPG_RW(rw)
                                                   : IMG_LoadWEBP_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return refused(std::string("the ") + name + " picture does not decode: " + IMG_GetError());
    // The limits were tested on the claimed size, so a surface of another size has not been
    // through them and is refused.
    if (loaded->w != int(size->width) || loaded->h != int(size->height)) {
        SDL_FreeSurface(loaded);
        return refused(std::string("the ") + name + " picture does not decode to the " + claimed +
                       " pixels it claims");
    }

    PixelBuffer picture(loaded->w, loaded->h);
    bool ok;
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        // A palette has to go through a converted surface.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        ok = rgba != nullptr;
        if (ok) {
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(&picture.at(0, y),
                            static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                            size_t(rgba->w) * 4);
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
    } else {
        SDL_LockSurface(loaded);
        // Converts straight into the buffer's packed rows, which spares a second surface the size
        // of the picture.
        ok = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                               SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), loaded->w * 4) == 0;
        SDL_UnlockSurface(loaded);
    }
    SDL_FreeSurface(loaded);
    if (!ok) return refused(std::string("the ") + name + " picture does not convert: " + SDL_GetError());
    // Turning comes last because the size check above compares unturned sides: 800x600 with
    // orientation 6 leaves here as 600x800.
    if (format == Format::JPEG) picture = oriented(std::move(picture), jpegOrientation(bytes));
    return {std::move(picture), {}};
}

ImageCodec::Loaded ImageCodec::DecodePicture(std::string_view bytes) {
    return DecodePicture(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

ImageCodec::Loaded ImageCodec::LoadPicture(const std::filesystem::path& path, uintmax_t maxBytes) {
    // Opened without waiting, so a pipe or a device named like a picture is refused, not read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT) return refused("no file at " + path.string());
        return refused("cannot open " + path.string() + ": " + std::strerror(error));
    }
    // Closes the descriptor on every return below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the file checked is the one that is
    // read, even if the name is given to another meanwhile.
    if (::fstat(fd, &info) != 0) return refused("cannot read " + path.string() + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refused(path.string() + " is not a file");
    auto tooLarge = [&](uintmax_t bytes) {
        return refused(path.string() + " is " + megabytes(bytes) + "; a picture may be at most " +
                       megabytes(maxBytes));
    };
    if (uintmax_t(info.st_size) > maxBytes) return tooLarge(uintmax_t(info.st_size));

    // The size may change under us: never more than the limit and a byte is read.
    std::vector<uint8_t> bytes(size_t(info.st_size) + 1);
    size_t have = 0;
    while (true) {
        // The spare byte lets an unchanged file finish without growing: 1000 bytes go into a
        // buffer of 1001, and the next read returns 0. A full buffer means the file grew. With a
        // limit of 1000 and a first size of 600, the buffer goes from 601 to 1001, and filling
        // that is refused.
        if (have == bytes.size()) {
            if (have > maxBytes) return tooLarge(have);
            bytes.resize(std::min<size_t>(bytes.size() * 2, size_t(maxBytes) + 1));
        }
        ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refused("cannot read " + path.string() + ": " + std::strerror(errno));
        if (got == 0) break;
        have += size_t(got);
    }
    // Cuts off the unused tail, so the decoder sees only bytes that were read.
    bytes.resize(have);
    Loaded loaded = DecodePicture(std::span<const uint8_t>(bytes));
    if (!loaded) loaded.error = path.filename().string() + ": " + loaded.error;
    return loaded;
}

} // namespace engine
