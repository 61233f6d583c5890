/*
 * Computes the card table, the room behind it, a chip and the pot as pixels, without image files.
 * Table and background pictures are per-pixel functions: Surface walks the buffer, turns a pixel
 * into units from the picture's centre and packs the colour it gets back, while Soft wraps that
 * work in a sprite that draws itself later. Chip and Pot instead paint filled paths layer by
 * layer, at once and at full density. No picture is kept here, so a caller that wants to reuse one
 * must hold on to its sprite.
 */
#include "game/art/TableArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/art/Raster.h"
#include "game/art/UiArt.h"

using engine::Color;
using engine::PixelBuffer;
using engine::Vec2;
using Path = Raster::Path;

namespace {

constexpr float kPi = 3.14159265f;

using art::Hex;
using art::Lerp;

// Leaves alpha alone, so lighting a colour doesn't change its coverage. Nothing is clamped here: a
// factor above 1 can push a channel past 1.
Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

uint32_t Pack(Color c) {
    return Raster::Pack(c.r, c.g, c.b, c.a);
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Distance to a rounded box centred on the origin; negative inside.
float BoxDistance(Vec2 p, Vec2 half, float radius) {
    // Measures from the centre of the nearest corner arc. Beyond that centre on both axes the
    // first term is the distance to it; otherwise the larger of qx and qy decides. With half {920,
    // 495} and radius 230, the point (920, 0) gives qx 230 and qy -265, so 230 - 230 = 0, exactly
    // on the edge.
    float qx = std::fabs(p.x) - half.x + radius, qy = std::fabs(p.y) - half.y + radius;
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Calls shade(u) for every pixel, u in units from the picture's centre, and stores the colour.
template <class F>
PixelBuffer Surface(int w, int h, float scale, F shade) {
    // The half added to x and y samples pixel centres, which keeps the picture symmetric. At scale
    // 0.5 the 960 columns run from -959 to 959 units. Rows run down, so a negative u.y is the
    // upper half.
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = Pack(shade(Vec2{(float(x) + 0.5f) / scale - TableArt::kWidth / 2,
                                         (float(y) + 0.5f) / scale - TableArt::kHeight / 2}));
    return p;
}

// Full-screen soft pictures come in lists (the themes) of which a scene shows one or two: each is
// drawn the first time it is shown, and drops its pixels once a renderer holds them.
engine::SpritePtr Soft(float s, std::function<PixelBuffer()> draw, std::string name) {
    // The size is stated before anything is drawn, so `draw` must return a buffer of these same
    // rounded dimensions. DrawTable and DrawBackground repeat the rounding for that reason; change
    // them together.
    auto sprite =
        engine::Sprite::Deferred(int(std::lround(TableArt::kWidth * s)),
                                 int(std::lround(TableArt::kHeight * s)), std::move(draw), std::move(name));
    sprite->texture->releaseAfterUpload = true;
    return sprite;
}

// ---- Tables

struct TableStyle {
    const char* name;
    bool oval;
    bool leather;
    uint32_t feltCentre, feltEdge, rimDark, rimLight, rail;
};

// The position in this list is the table's id, used by both Table and TableName.
const TableStyle kTableStyles[TableArt::kTables] = {
    {"Emerald", true, false, 0x2b9157, 0x125232, 0x4a2a17, 0x8d5b35, 0xc9a24a},
    {"Sapphire", false, true, 0x2a63a6, 0x123461, 0x141418, 0x4a4a55, 0xb8bcc6},
    {"Ruby", true, false, 0xa52a36, 0x5a1019, 0x2e1a10, 0x6b4127, 0xd4af37},
    {"Onyx", false, false, 0x3b4048, 0x1a1c21, 0x8c6238, 0xd9ad78, 0x6d4e2e},
};

PixelBuffer DrawTable(const TableStyle& t, float s) {
    const Vec2 half{920, 495};
    // An oval table takes half its height as corner radius, which makes the ends semicircles
    // joined by straight sides, not an ellipse. px is the size of one pixel in units, 2 at scale
    // 0.5, and sets the width of the smoothed edges.
    const float radius = t.oval ? half.y : 230, rimW = 62, railW = 8, px = 1 / s;
    const Color feltC = Hex(t.feltCentre), feltE = Hex(t.feltEdge), dark = Hex(t.rimDark),
                light = Hex(t.rimLight);
    const Color rail = Hex(t.rail), printed = Raster::Shade(feltC, 1.35f);
    // A ramp one pixel wide around the depth `at`: 0.5 exactly on it, 0 half a pixel before and 1
    // half a pixel after.
    auto mixAt = [px](float depth, float at) { return std::clamp((depth - at) / px + 0.5f, 0.0f, 1.0f); };
    // The rim: a rounded cushion lit from above, wood grain or leather running along it.
    auto rimAt = [&](Vec2 u, float depth) {
        // The angle around the table, scaled to a length, serves as the coordinate along the rim
        // for grain and stitches.
        float along = std::atan2(u.y / half.y, u.x / half.x) * 760;
        float profile = std::clamp(depth / rimW, 0.0f, 1.0f);
        // The square root moves the highlight towards the outer edge: the sine peaks at a quarter
        // of the rim, 15.5 of 62 units in. The last term brightens the far side, where u.y is
        // negative, and darkens the near one.
        float lightK = 0.55f + 0.5f * std::sin(kPi * std::sqrt(profile)) - 0.15f * (u.y / half.y);
        if (t.leather) {
            Color rim = Lerp(dark, light, lightK * 0.8f + Raster::Noise(u.x / 3, u.y / 3, 5) * 0.08f);
            // Two rows of stitches, 9 units in from either side of the rim.
            float stitch = std::max(Raster::Smooth(1.2f, 0.4f, std::fabs(depth - 9)),
                                    Raster::Smooth(1.2f, 0.4f, std::fabs(depth - rimW + 9)));
            // Six units of thread, then a gap of four. fmod keeps the sign of its input, so
            // without fabs the negative half of the rim would always be below 6 and its stitches
            // would join into a solid line.
            float dash = std::fmod(std::fabs(along), 10.0f) < 6 ? 1.0f : 0.0f;
            return Lerp(rim, Hex(0x8d8d99), stitch * dash * 0.8f);
        }
        // The noise is stretched far more along the rim than across it, which turns it into
        // streaks of wood grain that follow the curve.
        float grain = Raster::Noise(along / 70, depth / 2.5f, 3) * 0.6f +
                      Raster::Noise(along / 9, depth / 1.2f, 4) * 0.4f;
        return Lerp(dark, light, lightK * (0.72f + 0.4f * grain));
    };
    // The felt: lit in the middle, shadowed under the rail, with a printed line.
    auto feltAt = [&](Vec2 u, float f) {
        // Distance from the centre with both axes scaled to 1 at the table's edge, so the pool of
        // light has the table's proportions.
        float r = std::sqrt((u.x / half.x) * (u.x / half.x) + (u.y / half.y) * (u.y / half.y));
        Color felt = Lerp(feltC, feltE, Raster::Smooth(0.1f, 1.05f, r));
        // f is the depth into the felt, counted from the inner edge of the rail. The shadow takes
        // 38% of the light at the rail and is gone 34 units in.
        felt = Scaled(felt, 1 - 0.38f * (1 - Raster::Smooth(0, 34, f)));
        float fibre =
            Raster::Noise(u.x * 1.3f, u.y * 1.3f, 9) * 0.6f + Raster::Noise(u.x / 5, u.y / 5, 10) * 0.4f;
        felt = Scaled(felt, 0.95f + 0.1f * fibre);
        return Lerp(felt, printed, Raster::Smooth(2.2f, 0.8f, std::fabs(f - 92)) * 0.45f);
    };
    return Surface(
        int(std::lround(TableArt::kWidth * s)), int(std::lround(TableArt::kHeight * s)), s, [&](Vec2 u) {
            // d is negative on the table. The shadow uses the same outline moved 16 units down, so
            // it shows more below the table than above it.
            float d = BoxDistance(u, half, radius);
            float shadow = 0.55f * (1 - Raster::Smooth(-16, 46, BoxDistance({u.x, u.y - 16}, half, radius)));
            // Coverage of the outer edge over one pixel: at scale 0.5, d = 1 gives 0, d = 0 gives
            // a half and d = -1 gives 1. Pixels without cover keep just the shadow.
            float cover = std::clamp(0.5f - d / px, 0.0f, 1.0f);
            if (cover <= 0) return Color{0, 0, 0, shadow};
            // Going inwards, the rim takes depths 0 to 62, the rail 62 to 70 and the felt the
            // rest. edgeA and edgeB tell how far a pixel has crossed those two borders.
            float depth = -d, edgeA = mixAt(depth, rimW), edgeB = mixAt(depth, rimW + railW);
            Color c;
            // Pixels wholly on the felt leave early, which spares them the rim's noise.
            if (edgeB >= 1) {
                c = feltAt(u, depth - rimW - railW);
            } else {
                float railT = std::clamp((depth - rimW) / railW, 0.0f, 1.0f);
                Color railC = Scaled(rail, 0.7f + 0.5f * std::sin(kPi * railT));
                // Blended from the outside in: rim into rail first, then the result into felt. At
                // low scales a pixel can straddle both borders, and this order still gives a share
                // to the three materials.
                c = edgeA > 0 ? railC : rimAt(u, depth);
                if (edgeA > 0 && edgeA < 1) c = Lerp(rimAt(u, depth), railC, edgeA);
                if (edgeB > 0) c = Lerp(c, feltAt(u, depth - rimW - railW), edgeB);
            }
            // Puts the table over its black shadow. Black adds alpha but no colour, and the colour
            // is divided by the combined alpha because it is stored unmultiplied. With cover 0.5
            // and shadow 0.4, a is 0.7 and the colour is scaled by 0.71. The early return above
            // keeps a from being 0.
            float a = cover + shadow * (1 - cover);
            return Color{c.r * cover / a, c.g * cover / a, c.b * cover / a, a};
        });
}

// ---- Backgrounds

const char* const kBackgroundNames[TableArt::kBackgrounds] = {"Lounge", "Midnight", "Velvet", "Lagoon"};

// Full light within 380 units, falling to 0.45 at 1250. Stretching y by 1.5 suits the wide screen:
// a corner at (960, 540) measures about 1256, so it gets the whole fall.
float Vignette(Vec2 u) {
    return 1 - 0.55f * Raster::Smooth(380, 1250, Length(u.x, u.y * 1.5f));
}

using art::Hash;
using art::Unit;

// Lounge: floor boards, each its own shade, joints staggered.
PixelBuffer LoungeFloor(int w, int h, float s) {
    return Surface(w, h, s, [&](Vec2 u) {
        const float board = 96;
        // The 10000 keeps coordinates positive, so the casts to unsigned below see no negative
        // numbers. At the centre, 10000 / 96 gives row 104.
        float row = std::floor((u.y + 10000) / board);
        uint32_t r = uint32_t(int(row) + 1000);
        float shift = Unit(r) * 900, length = 620;
        float xs = u.x + 10000 + shift, piece = std::floor(xs / length);
        // A number for each single board. Pieces stay far below 131 on this picture, so boards in
        // different rows can't share one.
        uint32_t plank = r * 131 + uint32_t(int(piece));
        float across = (u.y + 10000) / board - row, alongP = xs / length - piece;
        // Wavy grain lines over slow streaks, each board its own tone.
        float wobble = Raster::Noise(xs / 160, across * 2 + float(plank % 13), 41) * 7;
        // The factors 26 and 2.2 make about nine grain lines across a board, bent by the wobble.
        float lines = 0.5f + 0.5f * std::sin((across * 26 + wobble) * 2.2f);
        float streak = Raster::Noise(xs / 300, across * 6 + float(plank % 11) * 3, 42);
        float tone = Unit(plank * 7 + 3);
        Color c = Lerp(Hex(0x3a2415), Hex(0x7a5234), 0.2f + 0.45f * tone + 0.25f * streak);
        c = Scaled(c, 0.9f + 0.12f * lines * lines);
        // Both thresholds are fractions of different lengths, chosen to look alike: 0.035 of 96 is
        // 3.4 units between rows, and 0.006 of 620 is 3.7 at the joints.
        float seam = std::max(Raster::Smooth(0.035f, 0.0f, std::min(across, 1 - across)),
                              Raster::Smooth(0.006f, 0.0f, std::min(alongP, 1 - alongP)));
        c = Lerp(c, Hex(0x1a0f08), seam * 0.8f);
        return Scaled(c, Vignette(u));
    });
}

// Midnight: a deep blue room with soft lights scattered over it.
PixelBuffer MidnightLights(int w, int h, float s) {
    struct Glow {
        Vec2 at;
        float r, a;
        Color c;
    };
    std::vector<Glow> glows;
    // Light i draws on the four seeds from 4i to 4i + 3, for its place, radius and strength, so no
    // two lights share a seed. Every third light is warm, the others blue.
    for (uint32_t i = 0; i < 36; ++i)
        glows.push_back({{(Unit(i * 4) - 0.5f) * 1920, (Unit(i * 4 + 1) - 0.5f) * 1080},
                         30 + 90 * Unit(i * 4 + 2),
                         0.05f + 0.09f * Unit(i * 4 + 3),
                         i % 3 ? Hex(0x8fb4ff) : Hex(0xffd9a0)});
    return Surface(w, h, s, [&](Vec2 u) {
        Color c = Lerp(Hex(0x060a16), Hex(0x1d2d52), 1 - Raster::Smooth(0, 1100, Length(u.x, u.y * 1.4f)));
        for (const Glow& g : glows) {
            // Overlapping lights are blended one after another in list order. The low strengths
            // keep an overlap soft.
            float d = Length(u.x - g.at.x, u.y - g.at.y);
            if (d < g.r) c = Lerp(c, g.c, g.a * Raster::Smooth(g.r, g.r * 0.7f, d));
        }
        return c;
    });
}

// Velvet: damask, a soft diamond lattice with a quatrefoil in each cell.
PixelBuffer VelvetDamask(int w, int h, float s) {
    return Surface(w, h, s, [&](Vec2 u) {
        const float cell = 120;
        // Turns the axes by 45 degrees and measures in cells. fa and fb then run from -0.5 to 0.5
        // around the nearest cell centre, and the lattice lies where either reaches a half.
        float a = (u.x + u.y) * 0.70710678f / cell, b = (u.x - u.y) * 0.70710678f / cell;
        float fa = a - std::round(a), fb = b - std::round(b);
        float lattice = Raster::Smooth(
            0.06f, 0.0f, std::min(std::fabs(std::fabs(fa) - 0.5f), std::fabs(std::fabs(fb) - 0.5f)));
        // The cosine of four times the angle peaks in four directions, along the cell's own axes.
        // There the length shrinks by 0.85, so the motif reaches 0.32 / 0.85 = 0.38 of a cell;
        // between petals, at a factor of 1.2, it stops at 0.27.
        float petal = std::cos(4 * std::atan2(fb, fa)) * 0.5f + 0.5f;
        float motif = Raster::Smooth(0.32f, 0.26f, Length(fa, fb) * (1.2f - 0.35f * petal));
        Color c = Lerp(Hex(0x4a0f1e), Hex(0x6e1a2c), 0.5f + 0.5f * Raster::Noise(u.x / 160, u.y / 160, 21));
        c = Lerp(c, Hex(0x8a2a3c), std::max(lattice * 0.6f, motif * 0.5f));
        return Scaled(c, Vignette(u));
    });
}

// Lagoon: hexagonal tiles, faintly outlined.
PixelBuffer LagoonTiles(int w, int h, float s) {
    return Surface(w, h, s, [&](Vec2 u) {
        const float size = 70;
        // Hexagons with a corner at the top, 70 units from centre to corner. Columns are 70 times
        // the root of 3 apart, rows 1.5 times 70 = 105, and odd rows shift by half a column. The
        // parity test also works for negative rows, since -1 & 1 is 1.
        float qx = u.x / (size * 1.7320508f), qy = u.y / size;
        float row = std::round(qy / 1.5f);
        float offset = (int(row) & 1) ? 0.5f : 0;
        float col = std::round(qx - offset);
        Vec2 c0{(col + offset) * size * 1.7320508f, row * 1.5f * size};
        // Rounding alone can pick a neighbour, because the rows of hexagons interlock. The nearest
        // of the nine centres around the guess is the tile the pixel is on.
        float best = 1e9f;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                float r2 = row + float(dy), o2 = (int(r2) & 1) ? 0.5f : 0;
                Vec2 c{(col + float(dx) + o2) * size * 1.7320508f, r2 * 1.5f * size};
                float dd = Length(u.x - c.x, u.y - c.y);
                if (dd < best) best = dd, c0 = c;
            }
        Vec2 p{std::fabs(u.x - c0.x), std::fabs(u.y - c0.y)};
        // Distance to the tile's nearest side: 60.6 at the centre, 0 on the border. Folding the
        // point into one quadrant leaves two side directions to test.
        float edge = size * 0.866f - std::max(p.x, p.x * 0.5f + p.y * 0.866f);
        Color c = Lerp(Hex(0x06262b), Hex(0x0f4a4f), 1 - Raster::Smooth(0, 1150, Length(u.x, u.y * 1.3f)));
        c = Lerp(c, Hex(0x2a7b7a), Raster::Smooth(3.0f, 0.0f, edge) * 0.35f);
        return Scaled(c, 0.92f + 0.08f * Raster::Noise(u.x / 40, u.y / 40, 31));
    });
}

// The case numbers must follow the order of kBackgroundNames; id 0 takes the default.
PixelBuffer DrawBackground(int id, float s) {
    const int w = int(std::lround(TableArt::kWidth * s)), h = int(std::lround(TableArt::kHeight * s));
    switch (id) {
    case 1:
        return MidnightLights(w, h, s);
    case 2:
        return VelvetDamask(w, h, s);
    case 3:
        return LagoonTiles(w, h, s);
    default:
        return LoungeFloor(w, h, s);
    }
}

// ---- Chips

struct ChipColours {
    Color base, insert, centre;
};

// One chip seen from above, centre and radius in pixels.
void DrawChip(PixelBuffer& p, Vec2 c, float r, const ChipColours& k, bool shadow) {
    // Paths here are already in pixels, hence the identity transform. Later fills cover earlier
    // ones, so the order of the calls is the order of the layers.
    auto fill = [&](const Path& path, Color colour) {
        Raster::Paint(p, Raster::Fill(path, Raster::Xform{}, p.width, p.height), colour);
    };
    if (shadow) fill(Path().Circle({c.x + r * 0.03f, c.y + r * 0.09f}, r * 1.02f), Color{0, 0, 0, 0.35f});
    Raster::Mask body = Raster::Fill(Path().Circle(c, r), Raster::Xform{}, p.width, p.height);
    uint32_t top = Pack(Raster::Shade(k.base, 1.15f)), bottom = Pack(Scaled(k.base, 0.82f));
    float y0 = c.y - r, span = 2 * r;
    Raster::PaintWith(p, body, [&](int, int y) { return Raster::Mix(top, bottom, (float(y) - y0) / span); });
    Path inserts;
    // Six inserts, 24 degrees wide and 60 apart; insert 1 spans 48 to 72. The outer arc is walked
    // forwards and the inner one backwards, so the outline closes without crossing itself.
    for (int i = 0; i < 6; ++i) {
        float a0 = (float(i) * 60 - 12) * kPi / 180, a1 = (float(i) * 60 + 12) * kPi / 180;
        std::vector<Vec2> pts;
        for (int j = 0; j <= 8; ++j) {
            float a = a0 + (a1 - a0) * float(j) / 8;
            pts.push_back({c.x + std::cos(a) * r * 0.985f, c.y + std::sin(a) * r * 0.985f});
        }
        for (int j = 8; j >= 0; --j) {
            float a = a0 + (a1 - a0) * float(j) / 8;
            pts.push_back({c.x + std::cos(a) * r * 0.76f, c.y + std::sin(a) * r * 0.76f});
        }
        inserts.Polygon(pts);
    }
    fill(inserts, k.insert);
    fill(Path().Ring(c, r * 0.74f, r * 0.035f), Scaled(k.base, 0.7f));
    Path dashes;
    for (int i = 0; i < 24; ++i) {
        float a = float(i) * kPi / 12;
        Vec2 d{std::cos(a), std::sin(a)};
        dashes.Segment(c + d * (r * 0.64f), c + d * (r * 0.7f), r * 0.045f);
    }
    fill(dashes, Color{k.insert.r, k.insert.g, k.insert.b, 0.85f});
    // The darker disc is slightly larger than the centre painted over it and remains visible as a
    // thin line around the label area.
    fill(Path().Circle(c, r * 0.6f), Scaled(k.base, 0.75f));
    fill(Path().Circle(c, r * 0.56f), k.centre);
}

} // namespace

// Written as !(ppu > 0) so that NaN falls back to 1 as well. A density of 1 gives 0.5, and 2 is
// held at 0.75. Without the early return, the unseen 1/64 would be raised to 0.25 and cost a 480
// by 270 picture instead of 30 by 17.
float TableArt::SoftScale(float ppu) {
    if (!(ppu > 0)) ppu = 1;
    if (ppu <= UiArt::kUnseenScale) return ppu;
    return std::clamp(ppu * 0.5f, 0.25f, 0.75f);
}

// The lambda runs after this call has returned, so it captures the corrected id and the scale by
// value.
engine::SpritePtr TableArt::Table(int id, float ppu) {
    if (id < 0 || id >= kTables) id = 0;
    float s = SoftScale(ppu);
    return Soft(
        s, [id, s] { return DrawTable(kTableStyles[id], s); }, std::string("table ") + kTableStyles[id].name);
}

engine::SpritePtr TableArt::Background(int id, float ppu) {
    if (id < 0 || id >= kBackgrounds) id = 0;
    float s = SoftScale(ppu);
    return Soft(
        s, [id, s] { return DrawBackground(id, s); }, std::string("background ") + kBackgroundNames[id]);
}

engine::SpritePtr TableArt::Chip(float ppu) {
    if (!(ppu > 0)) ppu = 1;
    int size = Raster::Pixels(120, ppu);
    float r = float(size) / 2;
    const Color base = Hex(0xc62828);
    // Clear pixels carry the chip's own red, so smoothing at the edge when the sprite is scaled
    // doesn't mix in another colour. The radius is half a pixel short to leave room for the soft
    // edge.
    PixelBuffer p(size, size, Color{base.r, base.g, base.b, 0}.packed());
    DrawChip(p, {r, r}, r - 0.5f, {base, Hex(0xf4f1ea), Hex(0xf7f1e3)}, false);
    return engine::Sprite::FromPixels(std::move(p), "chip");
}

engine::SpritePtr TableArt::Pot(float ppu) {
    if (!(ppu > 0)) ppu = 1;
    int size = Raster::Pixels(200, ppu);
    // Taken from the rounded size, not from ppu, so the plate fits the buffer exactly.
    float k = float(size) / 200;
    Vec2 c{float(size) / 2, float(size) / 2};
    PixelBuffer p(size, size, Hex(0x3a2a12, 0).packed());
    auto fill = [&](const Path& path, Color colour) {
        Raster::Paint(p, Raster::Fill(path, Raster::Xform{}, size, size), colour);
    };
    fill(Path().Circle(c, 99 * k), Hex(0x6b4b1f));
    Raster::Mask plate = Raster::Fill(Path().Circle(c, 94 * k), Raster::Xform{}, size, size);
    uint32_t inner = Pack(Hex(0x1b5a36)), outer = Pack(Hex(0x0d3520));
    Raster::PaintWith(p, plate, [&](int x, int y) {
        return Raster::Mix(inner, outer, Length(float(x) - c.x, float(y) - c.y) / (94 * k));
    });
    fill(Path().Ring(c, 88 * k, 2 * k), Hex(0xd4af37, 0.9f));
    const ChipColours kinds[] = {{Hex(0xc62828), Hex(0xf4f1ea), Hex(0xe7d9d3)},
                                 {Hex(0x1e5bb8), Hex(0xf4f1ea), Hex(0xd6dded)},
                                 {Hex(0x1f8a4c), Hex(0xf4f1ea), Hex(0xd3e6d9)},
                                 {Hex(0x26262b), Hex(0xd4af37), Hex(0xdad6cc)}};
    struct Placed {
        float x, y;
        int kind, stack;
    };
    // Offsets are units from the plate's centre, with y down, and the list order decides which
    // chip lies on top. The stack of three at (0, -6) is drawn at y -6, -11 and -16.
    const Placed pile[] = {{-40, -30, 1, 1}, {34, -38, 2, 2}, {-46, 26, 3, 1}, {44, 30, 0, 1},
                           {-6, 46, 2, 1},   {0, -6, 0, 3},   {-12, -52, 3, 1}};
    for (const Placed& chip : pile)
        for (int level = 0; level < chip.stack;
             ++level) // a stack steps upwards, each chip shading the one below
            DrawChip(p, {c.x + chip.x * k, c.y + (chip.y - float(level) * 5) * k}, 27 * k, kinds[chip.kind],
                     true);
    return engine::Sprite::FromPixels(std::move(p), "pot");
}

// Falls back to 0 just as Table does, so name and picture agree for a bad id.
const char* TableArt::TableName(int id) {
    return kTableStyles[id < 0 || id >= kTables ? 0 : id].name;
}

const char* TableArt::BackgroundName(int id) {
    return kBackgroundNames[id < 0 || id >= kBackgrounds ? 0 : id];
}
