/*
 * Paints the prize wheel and its pointer from filled paths and keeps the latest picture of each. A
 * call with the same size and scale returns the kept sprite; another size replaces it, so
 * alternating between two sizes would redraw each time. ResetStatics empties both slots.
 */
#include "game/art/WheelArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "game/art/Raster.h"
#include "game/art/UiArt.h"

using engine::Color;
using engine::SpritePtr;
using engine::Vec2;

namespace {
SpritePtr g_wheel, g_pointer;
float g_wheelKey = 0;
Vec2 g_pointerKey{};

const Color kSectorA = Color::Rgba8(180, 40, 52), kSectorB = Color::Rgba8(28, 88, 160);
const Color kRim = Color::Rgba8(242, 198, 84), kRimDark = Color::Rgba8(150, 100, 30);
const Color kSpoke = Color::Rgba8(250, 244, 228);
} // namespace

SpritePtr WheelArt::Wheel(float diameter) {
    float s = UiArt::Scale();
    // One product is enough as a key because the measures below are fractions of the diameter: 100
    // at scale 2 and 200 at scale 1 give the same pixels.
    if (g_wheel && g_wheelKey == diameter * s) return g_wheel;
    int w = Raster::Pixels(diameter, s);
    engine::PixelBuffer p(w, w);
    Raster::Xform x = Raster::Xform::Scale(s);
    const Vec2 c{diameter / 2, diameter / 2};
    const float r = diameter / 2, rim = diameter * 0.04f, inner = r - rim;
    Raster::Path outer;
    outer.Circle(c, r);
    Raster::Paint(p, Raster::Fill(outer, x, w, w), kRim);
    // Picture rows run down, so a clockwise angle t from the top is (sin t, -cos t).
    auto at = [&](float degrees, float radius) {
        float t = degrees * std::numbers::pi_v<float> / 180;
        return Vec2{c.x + radius * std::sin(t), c.y - radius * std::cos(t)};
    };
    for (int i = 0; i < 12; ++i) {
        // The wedge starts at the hub and follows the arc in 2.5 degree steps; sector 1 runs from
        // 15 to 45 degrees.
        std::vector<Vec2> wedge{c};
        for (int k = 0; k <= 12; ++k)
            wedge.push_back(at(30.0f * float(i) - 15 + 2.5f * float(k), inner));
        Raster::Path sector;
        sector.Polygon(wedge);
        Raster::Paint(p, Raster::Fill(sector, x, w, w), i % 2 ? kSectorB : kSectorA);
    }
    // A second pass, because spokes lie on the sector borders and the next wedge would cover half
    // of each. The hub comes later still and hides where they meet.
    for (int i = 0; i < 12; ++i) {
        Raster::Path spoke;
        spoke.Segment(c, at(30.0f * float(i) - 15, inner), diameter * 0.006f);
        Raster::Paint(p, Raster::Fill(spoke, x, w, w), kSpoke);
        Raster::Path stud;
        stud.Circle(at(30.0f * float(i) - 15, r - rim / 2), rim * 0.28f);
        Raster::Paint(p, Raster::Fill(stud, x, w, w), kSpoke);
    }
    Raster::Path hub;
    hub.Circle(c, diameter * 0.08f);
    Raster::Paint(p, Raster::Fill(hub, x, w, w), kRim);
    Raster::Path hubRing;
    hubRing.Ring(c, diameter * 0.07f, diameter * 0.012f);
    Raster::Paint(p, Raster::Fill(hubRing, x, w, w), kRimDark);
    g_wheel = engine::Sprite::FromPixels(std::move(p), "wheel");
    g_wheelKey = diameter * s;
    return g_wheel;
}

SpritePtr WheelArt::Pointer(Vec2 size) {
    float s = UiArt::Scale();
    // Width and height are compared separately, since the shape isn't fixed by one of them.
    if (g_pointer && g_pointerKey.x == size.x * s && g_pointerKey.y == size.y * s) return g_pointer;
    int w = Raster::Pixels(size.x, s), h = Raster::Pixels(size.y, s);
    engine::PixelBuffer p(w, h);
    Raster::Xform x = Raster::Xform::Scale(s);
    Raster::Path body;
    body.Polygon({{0, 0}, {size.x, 0}, {size.x / 2, size.y}});
    Raster::Paint(p, Raster::Fill(body, x, w, h), kRimDark);
    const float e = size.x * 0.12f;
    Raster::Path face;
    // The tip is inset further than the sides because the point is narrow. At width 50, e is 6:
    // sides 6, top 3.6, tip 9.6.
    face.Polygon({{e, e * 0.6f}, {size.x - e, e * 0.6f}, {size.x / 2, size.y - e * 1.6f}});
    Raster::Paint(p, Raster::Fill(face, x, w, h), kRim);
    g_pointer = engine::Sprite::FromPixels(std::move(p), "wheel pointer");
    g_pointerKey = {size.x * s, size.y * s};
    return g_pointer;
}

void WheelArt::ResetStatics() {
    g_wheel.reset();
    g_pointer.reset();
    g_wheelKey = 0;
    g_pointerKey = {};
}
