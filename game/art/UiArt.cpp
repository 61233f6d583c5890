/*
 * Draws panels, glows and discs on request and keeps them in one map shared by the three
 * functions. A request builds a key from its arguments and the current scale, returns the kept
 * sprite if there is one, and otherwise paints and stores it. Entries are never removed here, so
 * continuously changing sizes or colours would make the map grow.
 */
#include "game/art/UiArt.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "game/art/Raster.h"

using engine::Color;
using engine::SpritePtr;
using engine::Vec2;

namespace {
using Key = std::tuple<int, float, float, float, uint32_t, uint32_t, uint32_t, float, float>;
// Kept for the whole process, across ResetGameStatics: an entry depends on its key alone, and its
// texture keeps its pixels, so a later renderer uploads it again.
std::map<Key, SpritePtr>& cache() {
    // Created on first use, so it doesn't depend on the order in which other statics start.
    static std::map<Key, SpritePtr> c;
    return c;
}
} // namespace

float UiArt::Scale() {
    auto* app = engine::App::current();
    if (!app) return 1.0f;
    engine::Renderer& renderer = app->renderer();
    return renderer.drawsPixels() ? renderer.pixelsPerUnit() : kUnseenScale;
}

SpritePtr UiArt::Panel(Vec2 size, float radius, Color top, Color bottom, Color border, float borderWidth) {
    float s = Scale();
    // The leading number separates the kinds of picture, and fields a kind doesn't use are 0.
    // Anything new that affects the pixels must join the key, or a wrong picture would be
    // returned.
    Key key{0, size.x, size.y, radius, top.packed(), bottom.packed(), border.packed(), borderWidth, s};
    // Inserts an empty pointer on a miss; the reference stays valid and is filled at the end.
    auto& hit = cache()[key];
    if (hit) return hit;
    int w = Raster::Pixels(size.x, s), h = Raster::Pixels(size.y, s);
    engine::PixelBuffer p(w, h);
    Raster::Path body;
    body.RoundRect({0, 0, size.x, size.y}, radius);
    auto mask = Raster::Fill(body, Raster::Xform::Scale(s), w, h);
    uint32_t t = top.packed(), b = bottom.packed();
    // Dividing by h - 1 gives the last row exactly the bottom colour; max avoids dividing by 0
    // when there is one row.
    Raster::PaintWith(p, mask,
                      [&](int, int py) { return Raster::Mix(t, b, float(py) / float(std::max(1, h - 1))); });
    if (borderWidth > 0 && border.a > 0) {
        Raster::Path frame;
        frame.Frame({0, 0, size.x, size.y}, radius, borderWidth);
        Raster::Paint(p, Raster::Fill(frame, Raster::Xform::Scale(s), w, h), border);
    }
    hit = engine::Sprite::FromPixels(std::move(p), "panel");
    return hit;
}

SpritePtr UiArt::Glow(Vec2 size, float radius, Color colour) {
    float s = Scale();
    Key key{1, size.x, size.y, radius, colour.packed(), 0, 0, 0, s};
    auto& hit = cache()[key];
    if (hit) return hit;
    int w = Raster::Pixels(size.x, s), h = Raster::Pixels(size.y, s);
    engine::PixelBuffer p(w, h);
    // Rings of falling strength read as a soft light around the edge.
    for (int i = 0; i < 5; ++i) {
        // Five rings, 3 units wide and 3 apart, meet without gaps while their strength falls from
        // 1 to 0.28.
        float inset = float(i) * 3;
        Raster::Path ring;
        ring.Frame({inset, inset, size.x - 2 * inset, size.y - 2 * inset}, std::max(2.0f, radius - inset), 3);
        Color c = colour;
        c.a *= 1.0f - float(i) * 0.18f;
        Raster::Paint(p, Raster::Fill(ring, Raster::Xform::Scale(s), w, h), c);
    }
    hit = engine::Sprite::FromPixels(std::move(p), "glow");
    return hit;
}

SpritePtr UiArt::Disc(float diameter, Color fill, Color ring, float ringWidth) {
    float s = Scale();
    Key key{2, diameter, 0, 0, fill.packed(), ring.packed(), 0, ringWidth, s};
    auto& hit = cache()[key];
    if (hit) return hit;
    int w = Raster::Pixels(diameter, s);
    engine::PixelBuffer p(w, w);
    Raster::Path disc;
    disc.Circle({diameter / 2, diameter / 2}, diameter / 2);
    Raster::Paint(p, Raster::Fill(disc, Raster::Xform::Scale(s), w, w), fill);
    if (ringWidth > 0) {
        Raster::Path r;
        // The radius is that of the ring's middle line: a ring of 4 on a disc of 40 gets 18 and
        // stays inside the disc.
        r.Ring({diameter / 2, diameter / 2}, diameter / 2 - ringWidth / 2, ringWidth);
        Raster::Paint(p, Raster::Fill(r, Raster::Xform::Scale(s), w, w), ring);
    }
    hit = engine::Sprite::FromPixels(std::move(p), "disc");
    return hit;
}
