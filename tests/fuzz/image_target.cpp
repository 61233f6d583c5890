// PNG pictures from outside (downloaded textures, the custom avatar): ImageCodec::DecodePNG
// refuses what does not decode or is too large, and a picture it gives encodes and decodes
// back to the same pixels.
#include "engine/core/Debug.h"
#include "engine/platform/ImageCodec.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class ImageTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        auto picture = engine::ImageCodec::DecodePNG(input);
        if (!picture) return;
        fuzz::Check(picture->width > 0 && picture->height > 0 && picture->width <= 16384 &&
                        picture->height <= 16384,
                    "a decoded picture has a size within the limit");
        fuzz::Check(picture->pixels.size() == size_t(picture->width) * size_t(picture->height),
                    "a decoded picture has every pixel");
        auto bytes = engine::ImageCodec::EncodePNG(*picture);
        fuzz::Check(bytes.has_value(), "a decoded picture encodes");
        auto again = bytes ? engine::ImageCodec::DecodePNG(*bytes) : std::nullopt;
        fuzz::Check(again && again->width == picture->width && again->height == picture->height &&
                        again->pixels == picture->pixels,
                    "an encoded picture decodes to the same pixels");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("image", ImageTarget);
