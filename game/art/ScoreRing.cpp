#include "game/art/ScoreArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/art/ScoreDrawing.h"

using namespace score_art;

namespace {

PixelBuffer DrawRing(Vec2 size, float s) {
    const float inset = ScoreArt::kRingInset;
    const float w = std::max(size.x, 2 * inset + 8), h = std::max(size.y, 2 * inset + 8);
    Canvas c(w, h, s, Hex(0xf2c654, 0));
    const Vec2 half{w / 2 - inset, h / 2 - inset};
    const float radius = std::min(28.0f, half.y), line = 3.5f, px = 1 / s, clear = 46;
    const Color core = Hex(0xfff4cc), gold = Hex(0xf2c654), edge = Hex(0xc18a2c), glow = Hex(0xffc94a);
    // Across the line: a bright core, gold, then a darker edge.
    const Gradient stroke{{0.0f, core}, {0.34f, gold}, {1.0f, edge}};
    // The colour at a signed distance from the middle of the line, negative inside the frame.
    auto shade = [&](float d, float light) -> uint32_t {
        if (d < -clear) return 0;
        const float fall = d > 0 ? 1 - Step(0, inset, d) : 1 - Step(0, 42, -d);
        float halo = (d > 0 ? 0.7f : 0.42f) * fall * fall;
        // A hairline inside the main line doubles the frame, as on a gilded mount.
        halo = std::max(halo, 0.55f * std::clamp(1.0f - (std::fabs(d + 9) - 0.6f) / px, 0.0f, 1.0f));
        const float ad = std::fabs(d), cover = std::clamp((line - ad) / px + 0.5f, 0.0f, 1.0f);
        const float a = cover + halo * (1 - cover);
        if (a <= 0) return 0;
        Color out = glow;
        if (cover > 0) {
            uint8_t b[4];
            const uint32_t packed = stroke(ad / line);
            std::memcpy(b, &packed, 4);
            out = Lerp(glow, Raster::Shade(Color::Rgba8(b[0], b[1], b[2]), light), cover / a);
        }
        out.a = a;
        return Pack(out);
    };
    for (int y = 0; y < c.p.height; ++y) {
        const float uy = (float(y) + 0.5f) / s - h / 2, qy = std::fabs(uy) - half.y + radius;
        const float light = 1.06f - 0.14f * uy / half.y;
        // Along the straight runs the distance is the row's own; only the rounded ends vary.
        const float run = half.x - radius + std::min(qy, 0.0f);
        const int run0 = std::max(0, int(std::ceil((w / 2 - run) * s - 0.5f)));
        const int run1 = std::min(c.p.width, int(std::floor((w / 2 + run) * s - 0.5f)) + 1);
        if (run1 > run0) {
            const uint32_t v = shade(qy - radius, light);
            if (v) std::fill(&c.p.at(run0, y), &c.p.at(run0, y) + (run1 - run0), v);
        }
        for (int x = 0; x < c.p.width; ++x) {
            if (x == run0 && run1 > run0) x = run1;
            if (x >= c.p.width) break;
            const float ux = (float(x) + 0.5f) / s - w / 2;
            const float qx = std::fabs(ux) - half.x + radius;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
            if (const uint32_t v = shade(d, light)) c.p.at(x, y) = v;
        }
    }
    // Glints where the light catches the corners.
    const float corner = radius * 0.29f;
    c.Fill(Sparkle({inset + corner, inset + corner}, 20), Hex(0xffffff, 0.95f));
    c.Fill(Sparkle({w - inset - corner, h - inset - corner}, 14), Hex(0xffffff, 0.85f));
    return c.p;
}

} // namespace

engine::SpritePtr ScoreArt::Ring(Vec2 size, float ppu) {
    auto sprite = engine::Sprite::FromPixels(DrawRing(size, Density(ppu)), "score ring");
    sprite->texture->releaseAfterUpload = true;
    return sprite;
}
