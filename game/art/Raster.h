#pragma once
// Drawing primitives for the pictures made at start-up: vector outlines filled with exact-area
// anti-aliasing into coverage masks, and straight-alpha compositing onto engine pictures.
// Coordinates run right and down, like picture rows.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

class Raster {
public:
    // An affine map from drawing units to pixels: x' = a x + c y + tx, y' = b x + d y + ty.
    struct Xform {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        static Xform Scale(float s, engine::Vec2 offset = {});
        static Xform Scale(float sx, float sy, engine::Vec2 offset);
        engine::Vec2 operator()(engine::Vec2 p) const {
            return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
        }
        Xform Then(const Xform& next) const; // this map first, then `next`
    };

    // Outlines made of contours. Solid contours overlap as a union; a hole contour cuts one
    // layer of solid out, whichever way its points were given.
    class Path {
    public:
        // Free-form contours
        Path& MoveTo(engine::Vec2 p, bool hole = false);
        Path& LineTo(engine::Vec2 p);
        Path& QuadTo(engine::Vec2 control, engine::Vec2 p);
        Path& CubicTo(engine::Vec2 c1, engine::Vec2 c2, engine::Vec2 p);
        Path& Close();

        // Shapes, each its own contour
        Path& Polygon(std::initializer_list<engine::Vec2> points, bool hole = false);
        Path& Polygon(const std::vector<engine::Vec2>& points, bool hole = false);
        Path& Circle(engine::Vec2 centre, float r, bool hole = false);
        Path& Ellipse(engine::Vec2 centre, float rx, float ry, bool hole = false);
        Path& Rectangle(engine::Rect r, bool hole = false);
        Path& RoundRect(engine::Rect r, float radius, bool hole = false);
        Path& Frame(engine::Rect outer, float radius, float width); // a rounded ring inside `outer`
        Path& Ring(engine::Vec2 centre, float r, float width);      // a circle's outline, centred on r
        Path& Segment(engine::Vec2 a, engine::Vec2 b, float width); // a straight stroke, square ends

        // Contours in pixels, solid ones turning one way and holes the other.
        std::vector<std::vector<engine::Vec2>> Flatten(const Xform& x) const;
        bool empty() const { return ops_.empty(); }

    private:
        enum class Op : uint8_t { Move, MoveHole, Line, Quad, Cubic, Close };
        std::vector<Op> ops_;
        std::vector<engine::Vec2> points_;
    };

    // Coverage 0..255 over a box of pixels at (x, y) of the picture it is meant for.
    struct Mask {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<uint8_t> coverage;
        bool empty() const { return width <= 0 || height <= 0; }
        uint8_t at(int px, int py) const { return coverage[size_t(py) * size_t(width) + size_t(px)]; }
    };

    // A shape drawn once and placed many times, upright or turned, by its centre.
    struct Stamp {
        Mask upright, flipped; // boxes relative to the centre
    };

    // Filling: the mask covers the outline's pixels inside the box 0..clipWidth, 0..clipHeight.
    static Mask Fill(const Path& path, const Xform& x, int clipWidth, int clipHeight);
    // `shape` is drawn around the origin in units, at most `extent` units from it.
    static Stamp MakeStamp(const Path& shape, float extent, float pixelsPerUnit);

    // Mask arithmetic
    static Mask Rotated180(const Mask& m, int pictureWidth, int pictureHeight); // about the picture's centre
    static Mask Moved(Mask m, int dx, int dy);
    static Mask Clip(Mask m, const Mask& keep);          // m only where `keep` covers
    static Mask Squeezed(const Mask& m, int width);      // narrower, same height, anchored left
    static Mask FromAlpha(const engine::PixelBuffer& p); // cropped to its ink

    // Compositing, straight alpha "over"
    static void Paint(engine::PixelBuffer& dst, const Mask& m, engine::Color c, int dx = 0, int dy = 0);
    static void Place(engine::PixelBuffer& dst, const Stamp& s, engine::Vec2 centre, bool flipped,
                      engine::Color c); // centre in pixels
    static void Draw(engine::PixelBuffer& dst, const engine::PixelBuffer& src, int x, int y);
    // Paints a mask whose colour varies: colourAt(px, py) gives packed RGBA for that pixel.
    template <class F>
    static void PaintWith(engine::PixelBuffer& dst, const Mask& m, F colourAt, int dx = 0, int dy = 0);
    static void Blend(uint32_t& dst, uint32_t colour, int coverage);

    // Helpers for procedural surfaces
    static uint32_t Pack(float r, float g, float b, float a = 1); // 0..1 channels
    static uint32_t Mix(uint32_t p, uint32_t q, float t);
    static engine::Color Shade(engine::Color c, float factor); // factor < 1 darkens, > 1 lightens
    static float Noise(float x, float y, uint32_t seed);       // smooth value noise, 0..1, period-free
    static float Smooth(float edge0, float edge1, float v);
    // A width or position in pixels from reference units, never below one pixel.
    static int Pixels(float units, float pixelsPerUnit);
};

inline void Raster::Blend(uint32_t& dst, uint32_t colour, int coverage) {
    uint8_t s[4], d[4];
    std::memcpy(s, &colour, 4);
    int sa = (coverage * s[3] + 127) / 255;
    if (sa == 0) return;
    std::memcpy(d, &dst, 4);
    if (sa == 255 || d[3] == 0) {
        s[3] = uint8_t(sa);
        std::memcpy(&dst, s, 4);
        return;
    }
    if (d[3] == 255) {
        for (int i = 0; i < 3; ++i)
            d[i] = uint8_t((s[i] * sa + d[i] * (255 - sa) + 127) / 255);
        std::memcpy(&dst, d, 4);
        return;
    }
    int sw = sa * 255, dw = d[3] * (255 - sa), total = sw + dw;
    for (int i = 0; i < 3; ++i)
        d[i] = uint8_t((s[i] * sw + d[i] * dw + total / 2) / total);
    d[3] = uint8_t((total + 127) / 255);
    std::memcpy(&dst, d, 4);
}

template <class F>
void Raster::PaintWith(engine::PixelBuffer& dst, const Mask& m, F colourAt, int dx, int dy) {
    for (int y = 0; y < m.height; ++y) {
        int py = m.y + dy + y;
        if (py < 0 || py >= dst.height) continue;
        const uint8_t* row = m.coverage.data() + size_t(y) * size_t(m.width);
        for (int x = 0; x < m.width; ++x) {
            int px = m.x + dx + x;
            if (row[x] == 0 || px < 0 || px >= dst.width) continue;
            Blend(dst.at(px, py), colourAt(px, py), row[x]);
        }
    }
}

namespace art {
// Colours for drawing code: 0xRRGGBB with an opacity, and a clamped blend of two colours.
engine::Color Hex(uint32_t rgb, float a = 1);
engine::Color Lerp(engine::Color p, engine::Color q, float t);
// A well-mixed hash, and the same as a number from 0 to 1, for scattering details.
uint32_t Hash(uint32_t v);
float Unit(uint32_t v);
} // namespace art
