/*
 * Draws one of six card backs into a pixel buffer. Draw lays down the border and white margin,
 * then wraps the buffer, the density and a mask of the inner area in a Field and hands it to the
 * painter for the id. A painter first shades the whole field with a colour computed for each
 * pixel, then fills frames and ornaments on top, so the order of its calls decides what covers
 * what. Painters measure in reference units from the card's centre.
 */
#include "game/art/CardBacks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/TextRenderer.h"
#include "game/art/CardArt.h"
#include "game/art/Raster.h"

using engine::Color;
using engine::PixelBuffer;
using engine::Vec2;
using Path = Raster::Path;

namespace {

constexpr float W = CardArt::kCardWidth, H = CardArt::kCardHeight;
constexpr float kCorner = 11, kMargin = 8;
constexpr float kPi = 3.14159265f;

using art::Hex;
using art::Lerp;

uint32_t Pack(Color c) {
    return Raster::Pack(c.r, c.g, c.b, c.a);
}

// Coverage of a line `half` units either side of distance zero, anti-aliased over a pixel.
float Stroke(float distance, float half, float ppu) {
    // With a half width of 0.55 at density 2, coverage is 1 on the line, 0.5 at distance 0.55 and
    // 0 from 0.8 on.
    return std::clamp((half - std::fabs(distance)) * ppu + 0.5f, 0.0f, 1.0f);
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distance to the nearest multiple of `period`.
float Wrap(float v, float period) {
    // The result lies within half a period of zero: with period 11, 12.5 gives 1.5 and 10 gives
    // -1. Used with Stroke, it repeats one line across the card.
    return v - period * std::round(v / period);
}

// Holds the card by reference, so painters write straight into Draw's buffer and a Field must not
// outlive it.
struct Field {
    PixelBuffer& card;
    float ppu;
    Raster::Mask mask; // the patterned area inside the margin

    // Paints the field with colourAt(u), u in units from the card's centre.
    template <class F>
    void Shade(F colourAt) {
        const float p = ppu;
        Raster::PaintWith(card, mask, [&](int x, int y) {
            // The half pixel samples the middle of a pixel rather than its corner, which keeps the
            // pattern symmetrical about the centre.
            return Pack(colourAt(Vec2{(float(x) + 0.5f) / p - W / 2, (float(y) + 0.5f) / p - H / 2}));
        });
    }
    // Fills an outline given in units from the card's centre.
    void Fill(const Path& path, Color c) {
        // Unlike Shade, this isn't limited to the mask: a path that reaches past the field would
        // paint over the white margin.
        Raster::Paint(
            card,
            Raster::Fill(path, Raster::Xform::Scale(ppu, Vec2{W / 2, H / 2} * ppu), card.width, card.height),
            c);
    }
};

// A frame line `inset` units inside the field's edge.
Path FieldFrame(float inset, float width) {
    // The centre is the origin, so doubling the corner gives the size: an inset of 3 starts at
    // (-74, -108) and is 148 by 216.
    float x = -W / 2 + kMargin + inset, y = -H / 2 + kMargin + inset;
    // The corner radius shrinks with the inset, from 4 at inset 3 to 1 at inset 6, and stays at 1
    // from there.
    return Path().Frame({x, y, -2 * x, -2 * y}, std::max(1.0f, kCorner - kMargin - inset + 4), width);
}

void RedLattice(Field& f) {
    const Color base = Hex(0xb3202c), deep = Hex(0x971a25), line = Hex(0xeda5aa);
    const float cell = 11, ppu = f.ppu;
    f.Shade([&](Vec2 u) {
        // Turns the axes by 45 degrees, so a square grid in a and b appears as a diamond lattice.
        float a = (u.x + u.y) * 0.70710678f, b = (u.x - u.y) * 0.70710678f;
        float da = Wrap(a, cell), db = Wrap(b, cell);
        // Checks are centred on multiples of the cell, so the lines run through their middles, and
        // the dots, shifted by half a cell, sit in the gaps between lines.
        int parity = (int(std::floor(a / cell + 0.5f)) + int(std::floor(b / cell + 0.5f))) & 1;
        Color c = parity ? deep : base;
        float dot = Length(Wrap(a + cell / 2, cell), Wrap(b + cell / 2, cell));
        c = Lerp(c, line, Stroke(dot, 1.1f, ppu));
        // Taking the larger of the two coverages keeps crossings as bright as the lines
        // themselves.
        return Lerp(c, line, std::max(Stroke(da, 0.55f, ppu), Stroke(db, 0.55f, ppu)));
    });
    f.Fill(FieldFrame(3, 1.6f), Hex(0xffffff));
    f.Fill(FieldFrame(6, 0.7f), Hex(0xffffff, 0.8f));
}

void BlueClassic(Field& f) {
    const Color base = Hex(0x1d4f9a), line = Hex(0x9dbbe8), deep = Hex(0x153c78);
    const float cell = 12, r = cell / 2, ppu = f.ppu;
    f.Shade([&](Vec2 u) {
        // Rings on a square grid and on its offset copy cross into a chain of petals.
        float best = 1e9f;
        for (float o : {0.0f, cell / 2}) {
            // Finds the grid corner at or before the pixel; with the next corner on each axis,
            // that gives the four nearby ring centres to test.
            float gx = std::floor((u.x + o) / cell) * cell - o, gy = std::floor((u.y + o) / cell) * cell - o;
            for (float dx : {0.0f, cell})
                for (float dy : {0.0f, cell})
                    best = std::min(best, std::fabs(Length(u.x - gx - dx, u.y - gy - dy) - r));
        }
        return Lerp(base, line, Stroke(best, 0.42f, ppu) * 0.8f);
    });
    // A medallion in the middle: rings and an eight-pointed star.
    f.Fill(Path().Ellipse({0, 0}, 40, 54), Hex(0xffffff));
    // Covers all but a rim of the white oval, 2.5 units wide.
    f.Fill(Path().Ellipse({0, 0}, 37.5f, 51.5f), deep);
    f.Fill(Path().Ellipse({0, 0}, 33, 47).Ellipse({0, 0}, 32, 46, true), line);
    std::vector<Vec2> star;
    // Sixteen points, alternating between radius 28 and 11, make eight tips, the first pointing
    // straight up. The stretch makes the star taller than wide, 35 units against about 24 from its
    // centre.
    for (int i = 0; i < 16; ++i) {
        float a = float(i) * kPi / 8 - kPi / 2, rr = i % 2 ? 11.0f : 28.0f;
        star.push_back({std::cos(a) * rr * 0.85f, std::sin(a) * rr * 1.25f});
    }
    f.Fill(Path().Polygon(star), Hex(0xffffff));
    f.Fill(Path().Circle({0, 0}, 5), base);
    f.Fill(Path().Circle({0, 0}, 2.4f), Hex(0xffffff));
    f.Fill(FieldFrame(3, 1.5f), Hex(0xffffff));
}

void GreenWeave(Field& f) {
    const Color light = Hex(0x4a9a63), dark = Hex(0x1c5431);
    const float cell = 13, ppu = f.ppu;
    f.Shade([&](Vec2 u) {
        // Moves the origin far enough to keep both coordinates positive, since y goes down to
        // about -119.
        float x = u.x + 1000, y = u.y + 1000;
        int i = int(std::floor(x / cell)), j = int(std::floor(y / cell));
        float fx = x / cell - float(i), fy = y / cell - float(j);
        // Horizontal strips in one cell, vertical in the next: over and under.
        bool across = ((i + j) & 1) == 0;
        // Three strips lie side by side in each cell; along runs the length of a strip and cross
        // counts over them.
        float along = across ? fx : fy, cross = (across ? fy : fx) * 3;
        float strip = cross - std::floor(cross);
        float round = std::sin(strip * kPi);
        // Darkens the last 18 per cent at both ends of a strip, as if it dipped under its
        // neighbour.
        float ends = Raster::Smooth(0.0f, 0.18f, along) * Raster::Smooth(1.0f, 0.82f, along);
        float gap = Stroke((strip - 0.5f) * 0.5f, 0.22f, ppu * 3);
        // Each factor has a floor, so shadows that meet darken the strip without turning it wholly
        // into the dark colour.
        float t = (0.25f + 0.75f * round) * (0.55f + 0.45f * ends) * (0.3f + 0.7f * gap);
        return Lerp(dark, light, t);
    });
    f.Fill(FieldFrame(2.5f, 2.2f), Hex(0xe9f3ea));
    f.Fill(FieldFrame(6, 0.8f), Hex(0xe9f3ea, 0.85f));
}

void ArtDeco(Field& f) {
    const Color ground = Hex(0x121214), gold = Hex(0xd4af37), dim = Hex(0x6b5a2a);
    const float tile = 16, ppu = f.ppu;
    f.Shade([&](Vec2 u) {
        // Scalloped fans, each row tucked under the half-offset row above it.
        float best = 1e9f;
        int row = int(std::floor(u.y / (tile / 2)));
        for (int k = 0; k <= 1; ++k) {
            int r = row + k;
            float cy = float(r) * tile / 2, shift = (r & 1) ? tile / 2 : 0;
            // Picks the nearest fan centre in this row; odd rows are shifted by half a tile.
            float cx = std::round((u.x - shift) / tile) * tile + shift;
            float d = Length(u.x - cx, u.y - cy);
            // Only the half disc above the centre belongs to a fan, as y grows downwards.
            if (d < tile / 2 && u.y < cy) {
                // Ribs are arcs 2.6 units apart; close to the rim, the outline at radius 8 counts
                // as well.
                best = std::fabs(Wrap(d, 2.6f));
                if (d > tile / 2 - 1.3f) best = std::min(best, std::fabs(d - tile / 2));
            }
        }
        // A pixel outside the fans still has the huge starting distance, which gives no coverage
        // and so plain ground.
        return Lerp(ground, dim, Stroke(best, 0.4f, ppu));
    });
    // A stepped frame and a jewel of nested diamonds.
    f.Fill(FieldFrame(3, 1.8f), gold);
    f.Fill(FieldFrame(7, 0.7f), gold);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // The corner of the inner frame, at 70 and 104 units from the centre.
            float x = sx * (W / 2 - kMargin - 7), y = sy * (H / 2 - kMargin - 7);
            // Blanks a square of 12 units at that corner; the two segments then close the gap
            // along its inner sides, which makes the step. The min finds the square's top-left
            // point for all four signs.
            f.Fill(Path().Rectangle({std::min(x, x - sx * 12), std::min(y, y - sy * 12), 12, 12}), ground);
            f.Fill(Path()
                       .Segment({x - sx * 12, y}, {x - sx * 12, y - sy * 12}, 0.8f)
                       .Segment({x, y - sy * 12}, {x - sx * 12, y - sy * 12}, 0.8f),
                   gold);
        }
    auto diamond = [](float rx, float ry) { return std::vector<Vec2>{{0, -ry}, {rx, 0}, {0, ry}, {-rx, 0}}; };
    f.Fill(Path().Polygon(diamond(44, 66)), gold);
    f.Fill(Path().Polygon(diamond(41, 62)), ground);
    f.Fill(Path().Polygon(diamond(34, 52)).Polygon(diamond(33, 50.5f), true), gold);
    Path rays;
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * kPi / 6;
        // Separate radii for x and y stretch the spokes into an oval that fits the tall diamond.
        rays.Segment({std::cos(a) * 8, std::sin(a) * 11}, {std::cos(a) * 22, std::sin(a) * 33}, 0.9f);
    }
    f.Fill(rays, dim);
    f.Fill(Path().Polygon(diamond(10, 15)), gold);
    f.Fill(Path().Polygon(diamond(5, 7.5f)), ground);
}

void PurpleWaves(Field& f) {
    const Color top = Hex(0x3a1766), bottom = Hex(0x6f31a8), crest = Hex(0xd7b8f5);
    const float band = 12, ppu = f.ppu;
    f.Shade([&](Vec2 u) {
        // Bends the bands by up to 4.5 units either way, repeating every 48 units across.
        float wave = u.y + 4.5f * std::sin(u.x * 2 * kPi / 48);
        float k = std::floor(wave / band), phase = wave / band - k;
        // Each band darkens towards its crest, like light on folded silk.
        Color c = Lerp(top, bottom, (u.y + H / 2) / H);
        c = Lerp(c, Hex(0x240c45), 0.35f * phase);
        float crestLine = Stroke(Wrap(wave, band), 0.55f, ppu);
        // A thinner line at half strength, about 2.6 units above each crest.
        float second = Stroke(Wrap(wave + band * 0.22f, band), 0.28f, ppu) * 0.5f;
        return Lerp(c, crest, std::max(crestLine * 0.85f, second));
    });
    f.Fill(FieldFrame(3, 1.5f), Hex(0xf3e9ff));
}

void Monogram(Field& f) {
    const Color ground = Hex(0x5e1530), stripe = Hex(0x6e1d3b), gold = Hex(0xd2aa52);
    const float ppu = f.ppu;
    f.Shade([&](Vec2 u) {
        float d = Wrap((u.x + u.y) * 0.70710678f, 3.2f);
        Color c = Lerp(ground, stripe, Stroke(d, 0.5f, ppu));
        // Darkens outwards from 30 units, by half at most. Shrinking y first makes the shading an
        // upright oval like the card.
        return Lerp(c, Hex(0x3d0c1f), Raster::Smooth(30, 110, Length(u.x, u.y * 0.75f)) * 0.5f);
    });
    f.Fill(FieldFrame(3, 1.4f), gold);
    f.Fill(FieldFrame(6, 0.6f), gold);
    // Hides the stripes behind the letter, so it must come before the rings and the letter.
    f.Fill(Path().Circle({0, 0}, 38), ground);
    f.Fill(Path().Ring({0, 0}, 36, 2.4f).Ring({0, 0}, 31.5f, 0.8f), gold);
    Path beads;
    for (int i = 0; i < 28; ++i) {
        float a = float(i) * 2 * kPi / 28;
        beads.Circle({std::cos(a) * 42, std::sin(a) * 42}, 1.3f);
    }
    f.Fill(beads, gold);
    engine::TextStyle style;
    style.font = "DejaVu Serif";
    style.bold = true;
    style.size = std::max(4, int(std::lround(52 * ppu)));
    style.wrap = style.richText = false;
    Raster::Mask v =
        Raster::FromAlpha(engine::TextRenderer::Render("V", style, style.size * 2, style.size * 2));
    // Centres the letter by its ink. The mask's own offset is subtracted because Paint adds it to
    // the position given.
    Raster::Paint(f.card, v, gold, int(std::lround(W / 2 * ppu - float(v.width) / 2)) - v.x,
                  int(std::lround(H / 2 * ppu - float(v.height) / 2)) - v.y);
}

} // namespace

// The density must be above zero, as it is divided by here and in Shade; CardArt::Back sees to
// that before calling.
PixelBuffer CardBacks::Draw(int id, float ppu) {
    const int w = CardArt::PixelWidth(ppu), h = CardArt::PixelHeight(ppu);
    const Color border = Hex(0xa9aeb6), margin = Hex(0xffffff);
    PixelBuffer card(w, h, Color{border.r, border.g, border.b, 0}.packed());
    Raster::Xform units = Raster::Xform::Scale(ppu);
    Raster::Paint(card, Raster::Fill(Path().RoundRect({0, 0, W, H}, kCorner), units, w, h), border);
    float edge = std::max(1.3f, 1.0f / ppu);
    Raster::Paint(
        card,
        Raster::Fill(Path().RoundRect({edge, edge, W - 2 * edge, H - 2 * edge}, kCorner - edge), units, w, h),
        margin);
    Field field{card, ppu,
                Raster::Fill(Path().RoundRect({kMargin, kMargin, W - 2 * kMargin, H - 2 * kMargin},
                                              kCorner - kMargin + 3),
                             units, w, h)};
    // The default draws design 0 and also takes unknown ids. The cases must stay in the order of
    // the names below.
    switch (id) {
    case 1:
        BlueClassic(field);
        break;
    case 2:
        GreenWeave(field);
        break;
    case 3:
        ArtDeco(field);
        break;
    case 4:
        PurpleWaves(field);
        break;
    case 5:
        Monogram(field);
        break;
    default:
        RedLattice(field);
        break;
    }
    return card;
}

const char* CardBacks::Name(int id) {
    static const char* const names[kCount] = {"Red Lattice", "Blue Classic", "Green Weave",
                                              "Art Deco",    "Purple Waves", "Monogram"};
    return names[std::clamp(id, 0, kCount - 1)];
}
