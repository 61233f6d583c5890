#pragma once
// Pictures in and out of PixelBuffer, through SDL2_image: PNG both ways; PNG, JPEG and WebP
// in from outside (a photo the player chooses).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/PixelBuffer.h"

namespace engine {

class ImageCodec {
public:
    // Decoding: any PNG colour type comes back as RGBA; bytes that do not decode read as
    // nothing, with a warning.
    static std::optional<PixelBuffer> DecodePNG(std::span<const uint8_t> bytes);
    static std::optional<PixelBuffer> DecodePNG(std::string_view bytes);
    static std::optional<PixelBuffer> LoadPNG(const std::filesystem::path& path);

    // Encoding: the same pixels always give the same bytes, so screenshots can be compared.
    static std::optional<std::string> EncodePNG(const PixelBuffer& picture);
    static bool SavePNG(const PixelBuffer& picture, const std::filesystem::path& path); // atomic

    // Pictures from outside: PNG, JPEG or WebP, told apart by their first bytes, as RGBA; a
    // JPEG turned as its EXIF orientation says, as a camera held it.
    // Each refusal comes with a sentence for the log: a file larger than `maxBytes` before any
    // of it is read, a picture over kMaxSide a side or kMaxPixels in all before it is decoded,
    // data that is cut short or does not decode. Nothing is logged here, and any thread may
    // call these.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t(32) << 20;
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(8192) * 8192;
    enum class Format { Unknown, PNG, JPEG, WebP };
    struct Loaded {
        std::optional<PixelBuffer> picture;
        std::string error; // empty when it loaded
        explicit operator bool() const { return picture.has_value(); }
    };
    static Format Sniff(std::span<const uint8_t> bytes);
    static Loaded DecodePicture(std::span<const uint8_t> bytes);
    static Loaded DecodePicture(std::string_view bytes);
    static Loaded LoadPicture(const std::filesystem::path& path, uintmax_t maxBytes = kMaxFileBytes);
};

} // namespace engine
