/*
 * Paints the coin as stacked discs of gold, each smaller than the last and lit differently so that
 * the rim stands up, then adds beads, a star and a glint. Coin settles the scale, DrawCoin returns
 * the pixels, and the sprite is built from them.
 */
#include "game/art/ScoreArt.h"

#include <cmath>

#include "game/art/ScoreDrawing.h"

using namespace score_art;

namespace {

PixelBuffer DrawCoin(float s) {
    // The 1.5 leaves room for the shadow: r is 38.5, and dropped by 1.5 it ends at 40 + 1.5 + 38.5
    // = 80, the canvas edge.
    const float size = ScoreArt::kCoinSize, r = size / 2 - 1.5f;
    const Vec2 o{size / 2, size / 2};
    Canvas c(size, size, s, Hex(0xf2c654, 0));
    const Metal& g = kGold;
    const Gradient lit = Lit(g), field{{0.0f, g.light}, {1.0f, Raster::Shade(g.mid, 0.88f)}};
    // Light from the top left: 0 there, 1 at the bottom right, over a circle of `radius`.
    auto diagonal = [&](Vec2 u, float radius) { return ((u.x - o.x) + (u.y - o.y)) / (4 * radius) + 0.5f; };
    c.Fill(Path().Circle({o.x, o.y + 1.5f}, r), Color{0, 0, 0, 0.3f});
    // A raised rim: its outer slope faces the light, its inner slope away.
    c.Shade(Path().Circle(o, r), [&](Vec2 u) { return lit(diagonal(u, r) * 1.1f); });
    // On the circle itself `diagonal` spans about 0.15 to 0.85, so this runs from 0.90 at the top
    // left to 0.20.
    c.Shade(Path().Circle(o, r * 0.84f), [&](Vec2 u) { return lit(1.05f - diagonal(u, r * 0.84f)); });
    c.Shade(Path().Circle(o, r * 0.77f), [&](Vec2 u) { return field(diagonal(u, r * 0.77f)); });
    c.Fill(Path().Ring(o, r * 0.77f, 1.2f), WithAlpha(g.deep, 0.6f));
    Path dots;
    for (int i = 0; i < 24; ++i) {
        const float a = float(i) * kPi / 12;
        dots.Circle(o + Vec2{std::cos(a), std::sin(a)} * (r * 0.68f), r * 0.035f);
    }
    c.Fill(dots, WithAlpha(g.dark, 0.7f));
    Path star;
    Star(star, {o.x, o.y + 1}, r * 0.48f, r * 0.2f, 5);
    const Mask sm = c.Cover(star);
    c.Fill(Blurred(sm, 1.5f * c.s), WithAlpha(g.deep, 0.9f), 1, 1.5f);
    c.Shade(sm, [&](Vec2 u) { return lit(diagonal(u, r * 0.5f) * 0.9f); });
    c.Fill(Sparkle({o.x - r * 0.46f, o.y - r * 0.5f}, r * 0.26f), Hex(0xffffff, 0.9f));
    return c.p;
}

} // namespace

engine::SpritePtr ScoreArt::Coin(float ppu) {
    return engine::Sprite::FromPixels(DrawCoin(Density(ppu)), "coin");
}
