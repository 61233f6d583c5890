#pragma once
// PNG pictures in and out of PixelBuffer, through SDL2_image.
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
};

} // namespace engine
