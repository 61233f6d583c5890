#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
} // namespace

Texture::Texture(PixelBuffer pixels, std::string name)
    : pixels_(std::move(pixels)), width_(pixels_.width), height_(pixels_.height), name_(std::move(name)),
      id_(g_nextId++) {}

Texture::~Texture() = default;

void Texture::SetPixels(PixelBuffer pixels) {
    pixels_ = std::move(pixels);
    width_ = pixels_.width;
    height_ = pixels_.height;
    ++version_;
}

SpritePtr Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->name = std::move(name);
    return s;
}

SpritePtr Sprite::FromPixels(PixelBuffer pixels, std::string name) {
    return Create(std::make_shared<Texture>(std::move(pixels), name), name);
}

} // namespace engine
