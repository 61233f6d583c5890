#pragma once
// A picture in memory: straight-alpha RGBA, the bytes R, G, B, A of each pixel in order,
// rows from the top. Generated art, decoded PNGs and rendered text all travel as this.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // width * height packed colours (Color::packed)

    PixelBuffer() = default;
    PixelBuffer(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

} // namespace engine
