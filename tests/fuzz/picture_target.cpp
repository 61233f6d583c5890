// Pictures the player chooses (PNG, JPEG, WebP): ImageCodec::DecodePicture gives a picture
// within the limits, whole, or a reason; the header walks that size them up never read past
// the data.
#include "engine/platform/ImageCodec.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class PictureTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        auto loaded = engine::ImageCodec::DecodePicture(input);
        fuzz::Check(loaded.picture.has_value() == loaded.error.empty(), "a picture or a reason, never both");
        if (!loaded) return;
        const engine::PixelBuffer& p = *loaded.picture;
        fuzz::Check(p.width > 0 && p.height > 0 && p.width <= engine::ImageCodec::kMaxSide &&
                        p.height <= engine::ImageCodec::kMaxSide &&
                        int64_t(p.width) * p.height <= engine::ImageCodec::kMaxPixels,
                    "a decoded picture has a size within the limits");
        fuzz::Check(p.pixels.size() == size_t(p.width) * size_t(p.height),
                    "a decoded picture has every pixel");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("picture", PictureTarget);
