/*
 * Holds a picture's pixels, given at once or drawn by a function on the first call to pixels(),
 * and wraps whole textures in sprites. Sizes are known from construction, so making a sprite never
 * triggers the drawing. Each texture takes the next number from one shared atomic counter as its
 * id.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/core/Debug.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
} // namespace

Texture::Texture(PixelBuffer pixels, std::string name)
    : pixels_(std::move(pixels)), width_(pixels_.width), height_(pixels_.height), name_(std::move(name)),
      id_(g_nextId++) {}

Texture::Texture(int width, int height, std::function<PixelBuffer()> draw, std::string name)
    : draw_(std::move(draw)), width_(width), height_(height), name_(std::move(name)), id_(g_nextId++) {}

Texture::~Texture() = default;

const PixelBuffer& Texture::pixels() const {
    // The function is moved out and cleared before it runs, so it runs at most once, even if it
    // throws.
    if (draw_) {
        auto draw = std::move(draw_);
        draw_ = nullptr;
        pixels_ = draw();
        if (pixels_.width != width_ || pixels_.height != height_) {
            Debug::LogError("the picture " + name_ + " came out " + std::to_string(pixels_.width) + "x" +
                            std::to_string(pixels_.height) + ", not " + std::to_string(width_) + "x" +
                            std::to_string(height_) + "; it is not drawn");
            // The declared width and height stay, though the pixels are now empty.
            pixels_ = PixelBuffer{};
        }
    }
    return pixels_;
}

// Drops a drawing still pending, which would otherwise overwrite these pixels later. The id stays;
// only the version tells the change.
void Texture::SetPixels(PixelBuffer pixels) {
    draw_ = nullptr;
    pixels_ = std::move(pixels);
    width_ = pixels_.width;
    height_ = pixels_.height;
    ++version_;
}

SpritePtr Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    // Read before the move below empties the pointer, which must not be null.
    s->rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->name = std::move(name);
    return s;
}

SpritePtr Sprite::FromPixels(PixelBuffer pixels, std::string name) {
    return Create(std::make_shared<Texture>(std::move(pixels), name), name);
}

SpritePtr Sprite::Deferred(int width, int height, std::function<PixelBuffer()> draw, std::string name) {
    return Create(std::make_shared<Texture>(width, height, std::move(draw), name), name);
}

} // namespace engine
