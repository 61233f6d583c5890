/*
 * Paints the winner picture into a pixel buffer, back to front, and wraps it as a sprite.
 * Positions are in picture units with y pointing down, and the canvas scale turns them into
 * pixels. The light comes first because it overwrites pixels, then come confetti, laurel, trophy,
 * ribbon with its word and, at the foot, an empty plaque. The layers share no state except the
 * canvas, so their order alone decides what hides what, and several shapes count on a later layer
 * covering their rough parts.
 */
#include "game/art/ScoreArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/art/ScoreDrawing.h"

using namespace score_art;

namespace {

// A pointed leaf along `angle`, centred on c.
void Leaf(Path& p, Vec2 c, float angle, float length, float width) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    // The outline runs tip to tip along one edge and back along the other, so the points form a
    // closed loop in order.
    std::vector<Vec2> pts;
    const int n = 10;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= n; ++i) {
            float t = side ? 1 - float(i) / n : float(i) / n;
            // The bulge is a parabola, 0 at both tips and 1 halfway, so `width` is the full width
            // at the middle. A quarter of the way along, 2t - 1 is -0.5 and the leaf has 0.75 of
            // that width.
            float x = (t - 0.5f) * length, bulge = 1 - (2 * t - 1) * (2 * t - 1);
            float y = (side ? 0.5f : -0.5f) * width * bulge;
            pts.push_back({c.x + x * ca - y * sa, c.y + x * sa + y * ca});
        }
    p.Polygon(pts);
}

// A bar turned by `angle` about its centre.
void Bar(Path& p, Vec2 c, float w, float h, float angle) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    auto at = [&](float x, float y) { return Vec2{c.x + x * ca - y * sa, c.y + x * sa + y * ca}; };
    // Corners go round the rectangle in order; swapping two would cross the sides.
    p.Polygon({at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)});
}

// Where the plaque's band starts; the light stops 20 units above it and the plaque is inset 14
// below it.
constexpr float kBandTop = ScoreArt::kWinnerHeight - ScoreArt::kWinnerBand;

// Light fanning out from behind the trophy, fading before the edges and the plaque.
void Rays(Canvas& c, Vec2 from) {
    constexpr int kRays = 18;
    const float bottom = kBandTop - 20, reach = 520;
    const Color ray = Hex(0xffe39a), glow = Hex(0xffd46a);
    const int rows = std::min(c.p.height, int(std::ceil(bottom * c.s)));
    // Worked out at every other pixel each way and interpolated: the light is soft enough.
    const int gw = c.p.width / 2 + 2, gh = rows / 2 + 2;
    std::vector<float> alpha(size_t(gw) * size_t(gh), 0), mix(alpha.size(), 0);
    for (int j = 0; j < gh; ++j) {
        const float uy = (float(2 * j) + 0.5f) / c.s, dy = uy - from.y, rowEdge = std::min(uy, bottom - uy);
        // Skipped cells keep their initial 0, which reads as no light.
        if (std::fabs(dy) >= reach || rowEdge <= 0) continue;
        for (int i = 0; i < gw; ++i) {
            const float ux = (float(2 * i) + 0.5f) / c.s, dx = ux - from.x;
            const float edge = std::min(std::min(ux, ScoreArt::kWinnerWidth - ux), rowEdge);
            // The floor keeps 1 / r finite when a sample falls on the centre itself.
            const float r = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
            if (edge <= 0 || r >= reach) continue;
            const float fade = edge < 70 ? Step(0, 70, edge) : 1, inv = 1 / r;
            // cos(18 * angle), from the unit direction raised to the 18th power.
            const float zr = dx * inv, zi = dy * inv;
            const float r2 = zr * zr - zi * zi, i2 = 2 * zr * zi;
            const float r4 = r2 * r2 - i2 * i2, i4 = 2 * r2 * i2;
            const float r8 = r4 * r4 - i4 * i4, i8 = 2 * r4 * i4;
            const float r16 = r8 * r8 - i8 * i8, i16 = 2 * r8 * i8;
            // The 16th power times the 2nd gives the 18th, real part only. It peaks every 20
            // degrees: at 10 degrees from a peak the cosine is that of 180, or -1, the dark gap.
            // The power is fixed by these squarings, so changing kRays alone would alter the edge
            // softness and not the number of rays.
            const float spoke = r16 * r2 - i16 * i2;
            // Edges a couple of pixels wide far out, blurring into the glow near the middle.
            const float soft = std::min(0.6f, 2 * float(kRays) / (r * c.s));
            float rays = 0;
            if (spoke > 0.3f - soft && r > 30)
                rays = Step(0.3f - soft, 0.3f + soft, spoke) * Step(30, 140, r) * (1 - Step(60, reach, r)) *
                       0.42f;
            const float g = std::max(0.0f, 1 - r * (1.0f / 330)), halo = 0.55f * g * g;
            // The rays cover only what the halo leaves open, so the sum can't pass 1. With a halo
            // of 0.2 and rays of 0.4 this gives 0.2 + 0.4 * 0.8 = 0.52, and the ray colour's share
            // is 0.4 / 0.52, about 0.77.
            const float a = halo + rays * (1 - halo);
            if (a <= 0) continue;
            alpha[size_t(j) * size_t(gw) + size_t(i)] = a * fade;
            mix[size_t(j) * size_t(gw) + size_t(i)] = rays / a;
        }
    }
    // The first layer on a clear picture, so each pixel is written outright.
    const Gradient tint{{0.0f, glow}, {1.0f, ray}};
    std::vector<float> rowA(static_cast<size_t>(gw)), rowT(static_cast<size_t>(gw));
    for (int y = 0; y < rows; ++y) {
        const size_t j = size_t(y / 2) * size_t(gw), below = j + size_t(gw);
        // Even rows lie on a grid row and odd ones halfway to the next; the columns below work the
        // same way.
        const float fy = y & 1 ? 0.5f : 0;
        for (size_t i = 0; i < size_t(gw); ++i) {
            rowA[i] = alpha[j + i] + (alpha[below + i] - alpha[j + i]) * fy;
            rowT[i] = mix[j + i] + (mix[below + i] - mix[j + i]) * fy;
        }
        uint32_t* out = &c.p.at(0, y);
        for (int x = 0; x < c.p.width; ++x) {
            const size_t i = size_t(x / 2);
            const float a = x & 1 ? (rowA[i] + rowA[i + 1]) * 0.5f : rowA[i];
            if (a <= 0.002f) continue;
            const float t = x & 1 ? (rowT[i] + rowT[i + 1]) * 0.5f : rowT[i];
            uint8_t b[4];
            const uint32_t colour = tint(t);
            std::memcpy(b, &colour, 4);
            // Only the fourth byte, the alpha, is replaced; the tint's colour bytes stay as they
            // are. Adding 0.5 rounds to nearest.
            b[3] = uint8_t(std::min(1.0f, a) * 255 + 0.5f);
            std::memcpy(&out[x], b, 4);
        }
    }
}

// Each candidate takes its values from its own block of seven indices, so neighbours don't share a
// draw. Rejected spots don't count towards the 80, and the limit of 600 tries ends the loop even
// if too few spots are free.
void Confetti(Canvas& c) {
    const Color colours[] = {Hex(0xf2c654), Hex(0xfff3d6), Hex(0x9b59d6), Hex(0x2ecc71),
                             Hex(0xe5484d), Hex(0x3b8cf0), Hex(0xf59e2b)};
    int placed = 0;
    for (uint32_t i = 0; placed < 80 && i < 600; ++i) {
        const float x = 30 + Unit(i * 7) * 940, y = 18 + Unit(i * 7 + 1) * 440;
        // Clear of the trophy, the laurel and the ribbon, where pieces would only be hidden.
        const float ex = (x - 500) / 230, ey = (y - 215) / 210;
        if (ex * ex + ey * ey < 1 || (y > 340 && x > 170 && x < 830)) continue;
        Path p;
        const float size = 0.7f + 0.6f * Unit(i * 7 + 3), turn = Unit(i * 7 + 4) * kPi;
        // Two of the four outcomes fall to the default, so bars are about as common as circles and
        // stars together.
        switch (Hash(i * 7 + 5) % 4) {
        case 0:
            p.Circle({x, y}, 5 * size);
            break;
        case 1:
            Star(p, {x, y}, 9 * size, 4 * size, 5, turn);
            break;
        default:
            Bar(p, {x, y}, 18 * size, 8 * size, turn);
            break;
        }
        // One mask serves both the offset shadow and the piece on top of it.
        const Mask m = c.Cover(p);
        c.Fill(m, Color{0, 0, 0, 0.25f}, 2, 3);
        c.Fill(m, colours[Hash(i * 7 + 2) % std::size(colours)]);
        ++placed;
    }
}

// With y down, a quarter turn points to the bottom. `dir` mirrors the branch: 1 climbs the left
// side and -1 the right.
void Laurel(Canvas& c, Vec2 centre, float radius) {
    Path leaves, edges, stems;
    for (float dir : {1.0f, -1.0f}) {
        for (int i = 0; i < 13; ++i) {
            // From the bottom (a quarter turn) round the side to near the top.
            const float a = kPi / 2 + dir * (0.32f + float(i) * 0.16f), size = 1 - float(i) * 0.025f;
            const Vec2 out{std::cos(a), std::sin(a)}, on = centre + out * radius;
            const Vec2 tangent{-std::sin(a) * dir, std::cos(a) * dir};
            const float along = std::atan2(-tangent.y, -tangent.x);
            for (float side : {1.0f, -1.0f}) {
                const Vec2 at = on + out * (13 * size * side) - tangent * 6;
                // Leaves sit in pairs on either side of the stem, turned about 32 degrees in
                // opposite senses. Multiplying by `dir` as well keeps the two branches mirror
                // images.
                Leaf(leaves, at, along + dir * side * 0.55f, 40 * size, 15 * size);
                // The same leaf, 4 units longer and wider, shows as a dark rim once the gold one
                // covers it.
                Leaf(edges, at, along + dir * side * 0.55f, 44 * size, 19 * size);
            }
        }
        Vec2 last = centre + Vec2{std::cos(kPi / 2 + dir * 0.2f), std::sin(kPi / 2 + dir * 0.2f)} * radius;
        for (int i = 1; i <= 30; ++i) {
            // The last step reaches 0.2 + 30 * 0.068 = 2.24 radians from the bottom, the same
            // angle as the last leaf, 0.32 + 12 * 0.16.
            const float a = kPi / 2 + dir * (0.2f + float(i) * 0.068f);
            const Vec2 next = centre + Vec2{std::cos(a), std::sin(a)} * radius;
            stems.Segment(last, next, 4);
            last = next;
        }
    }
    c.Fill(edges, Hex(0x4a2c08));
    c.Fill(stems, Hex(0x9a6418));
    const Gradient lit = Lit(kGold);
    // One gradient spans the whole wreath, from 0.1 at the top of the circle to 1 at the bottom,
    // instead of restarting on each leaf.
    c.Shade(leaves, [&](Vec2 u) { return lit((u.y - centre.y + radius) / (2 * radius) * 0.9f + 0.1f); });
}

void Trophy(Canvas& c) {
    const float cx = 500;
    const Metal& g = kGold;
    const Gradient lit = Lit(g), polished = Polished(g);
    // Each part passes its own half width, so the polished bands span that part from its left edge
    // (0) to its right edge (1).
    auto across = [&](Vec2 u, float half) { return polished((u.x - cx) / (2 * half) + 0.5f); };
    // Handles behind the bowl: elliptical loops, only their outer halves showing.
    Path handles;
    for (float dir : {-1.0f, 1.0f}) {
        const Vec2 hc{cx + dir * 98, 142};
        handles.Ellipse(hc, 50, 58).Ellipse(hc, 36, 44, true);
    }
    Path bowl;
    bowl.MoveTo({cx - 112, 78})
        .LineTo({cx + 112, 78})
        .CubicTo({cx + 112, 186}, {cx + 72, 252}, {cx, 262})
        .CubicTo({cx - 72, 252}, {cx - 112, 186}, {cx - 112, 78})
        .Close();
    Path stem;
    // Neighbouring parts overlap so no gap opens between them: the stem starts at 256, under a
    // bowl that ends at 262.
    stem.Polygon({{cx - 18, 256}, {cx + 18, 256}, {cx + 10, 300}, {cx - 10, 300}});
    stem.Ellipse({cx, 300}, 26, 10);
    stem.Polygon({{cx - 12, 304}, {cx + 12, 304}, {cx + 36, 334}, {cx - 36, 334}});
    const Rect plinth{cx - 88, 346, 176, 44};

    // A rough silhouette is enough for the shadow, and casting it once keeps the parts from
    // shading each other.
    Path whole = handles;
    whole.Polygon({{cx - 112, 78}, {cx + 112, 78}, {cx + 36, 334}, {cx - 36, 334}});
    whole.RoundRect({cx - 88, 330, 176, 60}, 6);
    DropShadow(c, whole, 8, 12, 0.4f);

    const Mask hm = c.Cover(handles);
    // Masks are measured in pixels, hence the factor c.s. The widened copy must go down first to
    // leave an outline.
    c.Fill(Dilated(hm, 1.5f * c.s), g.deep);
    c.Shade(hm, [&](Vec2 u) { return lit((u.y - 84) / 130); });
    const Gradient wood{{0.0f, Hex(0x6b3f22)}, {1.0f, Hex(0x2e1a0e)}};
    c.Shade(Path().RoundRect(plinth, 6), [&](Vec2 u) { return wood((u.y - plinth.y) / plinth.height); });
    c.Fill(Path().Frame(plinth, 6, 2), Hex(0xc9a24a, 0.8f));
    c.Shade(Path().RoundRect({cx - 70, 330, 140, 18}, 5), [&](Vec2 u) { return across(u, 70); });
    c.Shade(stem, [&](Vec2 u) { return across(u, 30); });
    const Mask bm = c.Cover(bowl);
    c.Fill(Dilated(bm, 1.5f * c.s), g.deep);
    const uint32_t dark = Pack(g.dark);
    // The shade deepens from y 160 downwards: halfway to dark at 240, about 0.64 at the bowl's
    // foot.
    c.Shade(bm, [&](Vec2 u) { return Raster::Mix(across(u, 112), dark, (u.y - 160) / 160); });
    // The open mouth: a dark inside under a bright lip.
    c.Shade(Path().Ellipse({cx, 78}, 112, 17), [&](Vec2 u) { return across(u, 112); });
    const Gradient inside{{0.0f, Hex(0x5a3608)}, {1.0f, g.dark}};
    c.Shade(Path().Ellipse({cx, 79}, 102, 11), [&](Vec2 u) { return inside((u.y - 68) / 22); });
    // A raised star on the bowl.
    Path star;
    Star(star, {cx, 158}, 40, 17, 5);
    const Mask sm = c.Cover(star);
    c.Fill(sm, WithAlpha(g.deep, 0.8f), 2, 3);
    c.Shade(sm, [&](Vec2 u) { return lit((u.y - 118) / 90 + (u.x - cx) / 200); });
    // Gleams on the cup.
    c.Fill(Sparkle({cx - 62, 118}, 18), Hex(0xffffff, 0.9f));
    c.Fill(Sparkle({cx + 90, 74}, 14), Hex(0xffffff, 0.85f));
    c.Fill(Sparkle({cx - 120, 290}, 10), Hex(0xfff3c8, 0.8f));
    c.Fill(Sparkle({cx + 130, 250}, 12), Hex(0xfff3c8, 0.8f));
}

// The plain plaque where the coin balance goes: calm enough for text of any length.
void Plaque(Canvas& c) {
    const float h = ScoreArt::kWinnerBand - 28, y = kBandTop + 14;
    const Rect r{170, y, ScoreArt::kWinnerWidth - 340, h};
    DropShadow(c, Path().RoundRect(r, 26), 5, 10, 0.45f);
    const Gradient fill{{0.0f, Hex(0x2a1f18, 0.92f)}, {1.0f, Hex(0x120d0a, 0.94f)}};
    c.Shade(Path().RoundRect(r, 26), [&](Vec2 u) { return fill((u.y - y) / h); });
    c.Fill(Path().Frame(r, 26, 3), Hex(0xf2c654));
    c.Fill(Path().Frame({r.x + 8, r.y + 8, r.width - 16, r.height - 16}, 19, 1.2f), Hex(0xf2c654, 0.45f));
}

PixelBuffer DrawWinner(float s) {
    Canvas c(ScoreArt::kWinnerWidth, ScoreArt::kWinnerHeight, s, Hex(0xf2c654, 0));
    Rays(c, {500, 200});
    Confetti(c);
    Laurel(c, {500, 206}, 172);
    Trophy(c);
    const Ribbon ribbon{{268, 366, 464, 100}, 20, 56, 36, 20};
    DropShadow(c, ribbon.Silhouette(), 7, 12, 0.45f);
    ribbon.Draw(c, {Hex(0xd23a3f), Hex(0x7e1118), Hex(0x430609), Hex(0xf2c654, 0.9f)});
    const Letters gold{Hex(0xfffbe8), Hex(0xffe08a), Hex(0xd99a2b), Hex(0x2a0a04), 3.4f, 3};
    // Font size and width limit are in pixels, so they take the scale; the position stays in
    // units, halfway down the 100-unit ribbon.
    Lettering(c, Word("WINNER", "DejaVu Serif", 54 * s, 400 * s), {500, 366 + 50}, gold);
    Plaque(c);
    return c.p;
}

} // namespace

// Draws the picture afresh on each call; nothing is cached here.
engine::SpritePtr ScoreArt::Winner(float ppu) {
    auto sprite = engine::Sprite::FromPixels(DrawWinner(Density(ppu)), "winner");
    sprite->texture->releaseAfterUpload = true;
    return sprite;
}
