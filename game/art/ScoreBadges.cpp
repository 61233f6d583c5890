/*
 * Paints the seal that names how a round ended, using a table of styles indexed by id. Badge looks
 * up the style and DrawBadge paints it on one Canvas from back to front: shadow, metal rosette,
 * coloured disc, emblem, ribbon, word, glints. Later steps cover earlier ones, so their order
 * matters. Positions are in reference units, which the Canvas scales, but mask radii and word
 * sizes are in pixels and must be multiplied by the scale.
 */
#include "game/art/ScoreArt.h"

#include <cmath>
#include <vector>

#include "game/art/ScoreDrawing.h"

using namespace score_art;

namespace {

enum class Emblem { Crown, Star, Bolt };

struct BadgeStyle {
    const char* word;
    const char* name;
    const Metal* metal;
    Color disc, discDeep;
    RibbonColours ribbon;
    Letters letters;
    Emblem emblem;
};

const Letters kCreamLetters{Hex(0xffffff), Hex(0xfff3c8), Hex(0xf2c654), Hex(0x2a1204), 3.2f, 3};

// Badge indexes this table directly, so the rows must keep the order of the ids in the header.
// kCreamLetters has to stay defined above, because its values are copied in here.
const BadgeStyle kBadgeStyles[ScoreArt::kBadges] = {
    {"BIG GIN",
     "badge big gin",
     &kGold,
     Hex(0x7a3fb8),
     Hex(0x2e0f52),
     {Hex(0x8e4fd0), Hex(0x43197a), Hex(0x240a44), Hex(0xf2c654, 0.9f)},
     kCreamLetters,
     Emblem::Crown},
    {"GIN",
     "badge gin",
     &kGold,
     Hex(0x2a9a58),
     Hex(0x0b3d22),
     {Hex(0x33a862), Hex(0x136238), Hex(0x07301a), Hex(0xf2c654, 0.9f)},
     kCreamLetters,
     Emblem::Star},
    {"UNDERCUT",
     "badge undercut",
     &kSilver,
     Hex(0xc8323a),
     Hex(0x4e0a10),
     {Hex(0xdc3b41), Hex(0x8a1419), Hex(0x4a060a), Hex(0xe6e9ee, 0.9f)},
     {Hex(0xffffff), Hex(0xf4f6f9), Hex(0xaab2bd), Hex(0x2a0608), 3.2f, 3},
     Emblem::Bolt},
};

// The rosette's scalloped edge: round lobes meeting in sharp notches.
std::vector<Vec2> Rosette(Vec2 c, float r, float depth, int lobes) {
    // Fourteen steps a lobe put a point exactly on each tip and notch. With r 124 and depth 11,
    // step 0 gives 124, step 7 has a cosine of 0 and gives 113, and step 14 is the next tip.
    std::vector<Vec2> pts;
    const int n = lobes * 14;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * float(i) / float(n);
        float rr = r - depth + depth * std::fabs(std::cos(a * float(lobes) / 2));
        pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
    }
    return pts;
}

// The picture on the seal's upper half, with a dark edge so it reads on the coloured disc.
void DrawEmblem(Canvas& c, const BadgeStyle& b, Vec2 at) {
    Path shape, gems;
    const float x = at.x, y = at.y;
    switch (b.emblem) {
    case Emblem::Crown: {
        const float k = 0.84f;
        auto p = [&](float dx, float dy) { return Vec2{x + dx * k, y + dy * k}; };
        shape.Polygon({p(-58, 26), p(-66, -30), p(-32, -2), p(0, -44), p(32, -2), p(66, -30), p(58, 26)});
        shape.RoundRect({x - 60 * k, y + 20 * k, 120 * k, 20 * k}, 4);
        shape.Circle(p(-66, -34), 7 * k).Circle(p(66, -34), 7 * k).Circle(p(0, -49), 8 * k);
        for (float dx : {-30.0f, 0.0f, 30.0f})
            gems.Circle(p(dx, 30), dx == 0 ? 6 : 4.5f);
        break;
    }
    case Emblem::Star:
        Star(shape, {x, y - 2}, 46, 19, 5);
        break;
    case Emblem::Bolt:
        shape.Polygon({{x + 12, y - 46},
                       {x - 25, y + 6},
                       {x - 3, y + 6},
                       {x - 14, y + 46},
                       {x + 27, y - 13},
                       {x + 5, y - 13},
                       {x + 22, y - 46}});
        break;
    }
    Star(shape, {x - 78, y + 12}, 15, 6.5f, 5);
    Star(shape, {x + 78, y + 12}, 15, 6.5f, 5);
    const Mask m = c.Cover(shape);
    c.Fill(Blurred(m, 4 * c.s), Color{0, 0, 0, 0.45f}, 0, 3);
    c.Fill(Dilated(m, 2.2f * c.s), Raster::Shade(b.metal->deep, 0.7f));
    const Gradient lit = Lit(*b.metal);
    // Runs from 0 at 48 units above the centre to 1 at 48 below, plus a slant: the left star's
    // centre gets 60/96 - 78/400 = 0.43, the right one's 0.82.
    c.Shade(m, [&](Vec2 u) { return lit((u.y - y + 48) / 96 + (u.x - x) / 400); });
    if (!gems.empty()) {
        c.Fill(gems, Hex(0xd6263a));
        Path glints;
        for (float dx : {-30.0f, 0.0f, 30.0f})
            glints.Circle({x + dx * 0.84f - 1.2f, y + 24}, 1.5f);
        c.Fill(glints, Hex(0xffffff, 0.85f));
    }
}

PixelBuffer DrawBadge(const BadgeStyle& b, float s) {
    Canvas c(ScoreArt::kBadgeWidth, ScoreArt::kBadgeHeight, s, WithAlpha(b.metal->mid, 0));
    const Vec2 centre{260, 132};
    // The ends reach x 44 - 36 = 8 and 476 + 36 = 512, inside the 520 unit width.
    const Ribbon ribbon{{44, 152, 432, 88}, 18, 36, 32, 16};
    const std::vector<Vec2> edge = Rosette(centre, 124, 11, 28);
    Path all = ribbon.Silhouette();
    all.Polygon(edge);
    DropShadow(c, all, 6, 10, 0.5f);

    // The seal: metal whose sheen turns with the angle, as on a pressed medal.
    const Metal& m = *b.metal;
    const Gradient lit = Lit(m);
    c.Shade(Path().Polygon(edge), [&](Vec2 u) {
        // Straight left of the centre the sheen is 0.5 + 0.25 + 0.25 = 1, the brightest; straight
        // below it is 0. The floor of 1 on r2 avoids dividing by zero at the centre.
        float dx = u.x - centre.x, dy = u.y - centre.y, r2 = std::max(1.0f, dx * dx + dy * dy);
        float sheen = 0.5f + 0.25f * (dx * dx - dy * dy) / r2 - 0.25f * (dx + dy) / std::sqrt(r2);
        return lit(1 - sheen);
    });
    c.Fill(Path().Ring(centre, 104, 3), WithAlpha(m.deep, 0.7f));
    // The ramp is turned over, dark at the top, so this step looks sunk; the disc then leaves 7
    // units of it showing.
    c.Shade(Path().Circle(centre, 98), [&](Vec2 u) { return lit(1 - (u.y - centre.y + 98) / 196); });
    const Gradient disc{{0.0f, b.disc}, {1.0f, b.discDeep}};
    c.Shade(Path().Circle(centre, 91), [&](Vec2 u) {
        float dx = u.x - centre.x, dy = u.y - centre.y + 40;
        return disc(std::sqrt(dx * dx + dy * dy) / 140);
    });
    Path dots;
    for (int i = 0; i < 36; ++i) {
        float a = float(i) * kPi / 18;
        dots.Circle({centre.x + std::cos(a) * 83, centre.y + std::sin(a) * 83}, 2.2f);
    }
    c.Fill(dots, WithAlpha(m.light, 0.75f));
    // The bolt reaches down to 102 + 46 = 148 and its outline 2.2 further, just clear of the
    // ribbon's top at 152.
    DrawEmblem(c, b, {centre.x, 102});

    ribbon.Draw(c, b.ribbon);
    Lettering(c, Word(b.word, "Noto Sans", 48 * s, 380 * s),
              {centre.x, ribbon.band.y + ribbon.band.height / 2}, b.letters);

    c.Fill(Sparkle({392, 40}, 16), Hex(0xffffff, 0.95f));
    c.Fill(Path().Circle({392, 40}, 3), Hex(0xffffff));
    c.Fill(Sparkle({140, 60}, 10), Hex(0xffffff, 0.8f));
    return c.p;
}

} // namespace

engine::SpritePtr ScoreArt::Badge(int i, float ppu) {
    const BadgeStyle& b = kBadgeStyles[i < 0 || i >= kBadges ? 0 : i];
    return engine::Sprite::FromPixels(DrawBadge(b, Density(ppu)), b.name);
}
