/*
 * Paints a treasure chest from layered shapes on a see-through canvas and wraps the pixels in a
 * sprite. Draw picks the layers: the open chest goes lid, coins, body, the closed one body, then
 * lid, and both end with the lock. Later layers cover earlier ones, so that order decides what is
 * seen. The lids, the heap and the coins are placed from kBody, while the lock and the glow take
 * their x from the canvas's middle and the sparkles are fixed points.
 */
#include "game/art/ChestArt.h"

#include <cmath>

#include "game/art/ScoreDrawing.h"

using namespace score_art;

namespace {

constexpr float W = ChestArt::kWidth, H = ChestArt::kHeight;
// The body's box and the lid's height, in units; the lid sits on the body's top edge.
constexpr Rect kBody{40, 170, 340, 160};
constexpr float kLid = 90;

const Color kWood = Hex(0x8a4b22), kWoodDark = Hex(0x5a2c12), kWoodLight = Hex(0xb86b35);

void Planks(Canvas& c, Rect r) {
    const Gradient wood{{0.0f, kWoodLight}, {0.55f, kWood}, {1.0f, kWoodDark}};
    c.Shade(Path().RoundRect(r, 10), [&](Vec2 u) {
        // Grain: faint stripes across the planks.
        float grain = 0.06f * std::sin(u.y * 0.9f + 3 * std::sin(u.x * 0.05f));
        return wood((u.y - r.y) / r.height + grain);
    });
    Path seams;
    // For kBody, 160 high, the seams fall at about 223 and 277, which makes three planks. Stopping
    // 4 units short of the bottom keeps a rounded sum from adding another seam on the edge itself.
    for (float y = r.y + r.height / 3; y < r.y + r.height - 4; y += r.height / 3)
        seams.Segment({r.x + 8, y}, {r.x + r.width - 8, y}, 2.5f);
    c.Fill(seams, WithAlpha(kWoodDark, 0.8f));
}

// Gold bands down the sides and the middle of a box.
void Bands(Canvas& c, Rect r) {
    const Gradient lit = Polished(kGold);
    // On kBody the bands start at x 62 and 328, each 22 units in from its side. ClosedLid works
    // out the same two places for its own bands, so change both together.
    for (float x : {r.x + 22, r.x + r.width - 22 - 30})
        c.Shade(Path().Rectangle({x, r.y, 30, r.height}), [&](Vec2 u) { return lit((u.x - x) / 30); });
    c.Fill(Path().Frame(r, 10, 6), kGold.dark);
}

void Body(Canvas& c) {
    DropShadow(c, Path().RoundRect(kBody, 10), 8, 10, 0.45f);
    Planks(c, kBody);
    Bands(c, kBody);
}

void Lock(Canvas& c, Vec2 at) {
    const Rect plate{at.x - 28, at.y - 30, 56, 60};
    c.Shade(Path().RoundRect(plate, 10), [&](Vec2 u) { return Lit(kGold)((u.y - plate.y) / plate.height); });
    c.Fill(Path().Frame(plate, 10, 3), kGold.deep);
    c.Fill(Path().Circle({at.x, at.y - 4}, 8).Rectangle({at.x - 3.5f, at.y - 2, 7, 18}), kGold.deep);
}

void ClosedLid(Canvas& c) {
    // Six units wider than the body on each side and reaching 8 below its top edge, so no gap
    // shows at the join.
    const Rect lid{kBody.x - 6, kBody.y - kLid, kBody.width + 12, kLid + 8};
    Path dome;
    dome.MoveTo({lid.x, lid.y + lid.height})
        .LineTo({lid.x, lid.y + 36})
        .CubicTo({lid.x + 20, lid.y - 8}, {lid.x + lid.width - 20, lid.y - 8},
                 {lid.x + lid.width, lid.y + 36})
        .LineTo({lid.x + lid.width, lid.y + lid.height})
        .Close();
    const Gradient wood{{0.0f, kWoodLight}, {0.7f, kWood}, {1.0f, kWoodDark}};
    c.Shade(dome, [&](Vec2 u) { return wood((u.y - lid.y) / lid.height); });
    const Gradient lit = Polished(kGold);
    Path rim;
    rim.Rectangle({lid.x, lid.y + lid.height - 14, lid.width, 14});
    c.Shade(rim, [&](Vec2 u) { return lit((u.x - lid.x) / lid.width); });
    // The 28 is the 22 used in Bands plus the lid's overhang of 6, giving x 62 and 328 again. The
    // bands are plain rectangles, so they are clipped to the dome to follow its curve.
    for (float x : {lid.x + 28, lid.x + lid.width - 28 - 30}) {
        Path band;
        band.Rectangle({x, lid.y + 4, 30, lid.height - 4});
        c.Shade(Raster::Clip(c.Cover(band), c.Cover(dome)), [&](Vec2 u) { return lit((u.x - x) / 30); });
    }
}

void OpenLid(Canvas& c) {
    // The lid tipped back: its inside shows as a dark band above the body.
    const Rect lid{kBody.x - 6, kBody.y - kLid - 40, kBody.width + 12, kLid};
    c.Fill(Path().RoundRect(lid, 14), kWoodDark);
    c.Fill(Path().RoundRect({lid.x + 14, lid.y + 14, lid.width - 28, lid.height - 22}, 10), Hex(0x3a1a08));
    c.Fill(Path().Frame(lid, 14, 7), kGold.mid);
}

void Coins(Canvas& c) {
    // A heap rising out of the open chest, lit from inside.
    const Vec2 glowAt{W / 2, kBody.y};
    c.Shade(Path().Ellipse(glowAt, 190, 120), [&](Vec2 u) {
        float d = std::hypot((u.x - glowAt.x) / 190, (u.y - glowAt.y) / 120);
        return Pack(WithAlpha(Hex(0xfff0a0), 0.55f * (1 - Step(0.2f, 1, d))));
    });
    Path heap;
    // The control points at y 100 lift the curve to about y 122, just over the open lid's lower
    // edge at 130. The foot at y 190 disappears behind the body, which is painted later.
    heap.MoveTo({kBody.x + 8, kBody.y + 20})
        .CubicTo({kBody.x + 40, kBody.y - 70}, {kBody.x + kBody.width - 40, kBody.y - 70},
                 {kBody.x + kBody.width - 8, kBody.y + 20})
        .Close();
    c.Shade(heap, [&](Vec2 u) { return Lit(kGold)((u.y - (kBody.y - 60)) / 90); });
    for (int i = 0; i < 14; ++i) {
        // The scatter comes from the index alone, so each drawing gives the same heap.
        const float t = Unit(uint32_t(i) * 7919u + 1);
        const float x = kBody.x + 40 + (kBody.width - 80) * (float(i) + 0.5f) / 14;
        const float y = kBody.y - 8 - 40 * std::sin(kPi * (x - kBody.x) / kBody.width) + 14 * t;
        c.Fill(Path().Ellipse({x, y}, 20, 9), kGold.dark);
        c.Fill(Path().Ellipse({x, y - 2}, 18, 7.5f), kGold.light);
        c.Fill(Path().Ellipse({x, y - 2}, 11, 4), WithAlpha(kGold.mid, 0.9f));
    }
    for (Vec2 at : {Vec2{90, 60}, Vec2{330, 48}, Vec2{215, 30}, Vec2{370, 130}, Vec2{52, 128}})
        c.Fill(Sparkle(at, 16), Hex(0xffffff, 0.95f));
}

PixelBuffer Draw(bool full, float s) {
    Canvas c(W, H, s, Hex(0x8a4b22, 0));
    if (full) {
        OpenLid(c);
        Coins(c);
        Body(c);
    } else {
        Body(c);
        ClosedLid(c);
    }
    // The plate spans y 162 to 222, across the body's top edge at 170, so it has to go over both
    // body and lid.
    Lock(c, {W / 2, kBody.y + 22});
    return c.p;
}

} // namespace

engine::SpritePtr ChestArt::Full(float ppu) {
    return engine::Sprite::FromPixels(Draw(true, Density(ppu)), "chest full");
}

engine::SpritePtr ChestArt::Empty(float ppu) {
    return engine::Sprite::FromPixels(Draw(false, Density(ppu)), "chest empty");
}
