/*
 * Draws the pictures of a score screen in code: badges, a trophy scene, a coin and a glowing
 * frame. Shapes are laid out in reference units, and a Canvas turns them into pixels at the
 * density asked for. The usual path is a Path rasterised to a Mask, the Mask perhaps grown or
 * blurred, then painted with a flat colour or a shading function. Later paint covers earlier
 * paint, so the order of calls inside each drawing function is its depth order, back to front. The
 * ScoreArt methods check their arguments, call one drawing function and wrap the finished pixels
 * in a sprite. The only state shared between drawings is the constant tables of metals and badge
 * styles.
 */
#include "game/art/ScoreArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "game/art/Raster.h"

using engine::Color;
using engine::PixelBuffer;
using engine::Rect;
using engine::Vec2;
using Mask = Raster::Mask;
using Path = Raster::Path;

namespace {

constexpr float kPi = 3.14159265f;

using art::Hex;
using art::Lerp;

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

uint32_t Pack(Color c) {
    return Raster::Pack(c.r, c.g, c.b, c.a);
}

// Raster::Smooth, inlined for the per-pixel loops.
inline float Step(float e0, float e1, float v) {
    // The range e0..e1 must not be empty, since its length is the divisor. Halfway through gives
    // 0.5, and a quarter of the way gives 0.0625 * 2.5 = 0.16, so both ends ease in.
    float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

using art::Hash;
using art::Unit;

int Round(float v) {
    return int(std::lround(v));
}

// ---- Gradients

struct Stop {
    float at; // 0..1
    Color c;
};

// Colour stops looked up from a table, since every shaded pixel asks for one.
class Gradient {
public:
    // Needs at least two stops in rising order, because the search starts at s[1] and looks back
    // at s[k - 1]. The gradients here run from 0 to 1, so no table entry has to be extrapolated
    // past the last stop.
    Gradient(std::initializer_list<Stop> stops) {
        std::vector<Stop> s(stops);
        for (int i = 0; i < 256; ++i) {
            float t = float(i) / 255;
            size_t k = 1;
            while (k + 1 < s.size() && t > s[k].at)
                ++k;
            // Two stops at the same position would otherwise divide by zero; the tiny floor turns
            // them into a hard edge instead.
            float span = std::max(1e-6f, s[k].at - s[k - 1].at);
            lut_[i] = Pack(t <= s[0].at ? s[0].c : Lerp(s[k - 1].c, s[k].c, (t - s[k - 1].at) / span));
        }
    }
    // Rounds to the nearest entry, so 0.5 reads entry 128. A position outside 0..1 takes the end
    // colour, which lets callers pass a rough ratio without clamping it first.
    uint32_t operator()(float t) const { return lut_[std::clamp(int(t * 255 + 0.5f), 0, 255)]; }

private:
    uint32_t lut_[256];
};

// ---- Metals

struct Metal {
    // Runs from darkest to brightest. `deep` is left out of both gradients below and serves for
    // outlines and engraved lines.
    Color deep, dark, mid, light, shine;
};

// Defined ahead of the badge table, which holds pointers to these two metals.
const Metal kGold{Hex(0x7a4c10), Hex(0xb9822a), Hex(0xf2c654), Hex(0xffe08a), Hex(0xfff6d6)};
const Metal kSilver{Hex(0x4a505a), Hex(0x8a93a0), Hex(0xd4d9e0), Hex(0xeef1f5), Hex(0xffffff)};

// Lit from the top left: 0 on the light side, 1 on the shadow side.
Gradient Lit(const Metal& m) {
    // The shine takes up little of the range and the mid tone lies past the middle, so a surface
    // shaded evenly from 0 to 1 looks mostly light with a short dark end.
    return {{0.0f, m.shine}, {0.3f, m.light}, {0.62f, m.mid}, {1.0f, m.dark}};
}

// A polished cylinder seen from the front, 0..1 across its width: a bright streak left of
// the middle and a reflected rim on the right.
Gradient Polished(const Metal& m) {
    return {{0.0f, m.dark}, {0.19f, m.mid},  {0.31f, m.shine}, {0.44f, m.light},
            {0.65f, m.mid}, {0.81f, m.dark}, {0.92f, m.light}, {1.0f, m.dark}};
}

// ---- A picture drawn in reference units

struct Canvas {
    // The pixels are tightly tied to `s`: both sizes come from units times pixels per unit, and
    // the methods below convert with the same factor.
    PixelBuffer p;
    float s;

    Canvas(float w, float h, float ppu, Color clear)
        : p(Raster::Pixels(w, ppu), Raster::Pixels(h, ppu), clear.packed()), s(ppu) {}
    // Samples at the pixel's centre, hence the half. At 2 pixels per unit, pixel 0 stands for 0.25
    // units and pixel 1 for 0.75.
    Vec2 Units(int x, int y) const { return {(float(x) + 0.5f) / s, (float(y) + 0.5f) / s}; }
    // Rasterises at the picture's full density. Callers that paint one shape several times keep
    // the returned mask, so the path is filled only once.
    Mask Cover(const Path& path) const {
        return Raster::Fill(path, Raster::Xform::Scale(s), p.width, p.height);
    }
    void Fill(const Path& path, Color c) { Raster::Paint(p, Cover(path), c); }
    // The shift is given in units but rounded to whole pixels, so the mask is never resampled: 3
    // units at 1.5 pixels per unit is 4.5 and moves it 5 pixels.
    void Fill(const Mask& m, Color c, float dx = 0, float dy = 0) {
        Raster::Paint(p, m, c, Round(dx * s), Round(dy * s));
    }
    // shade(units) gives the packed colour of every covered pixel.
    template <class F>
    void Shade(const Mask& m, F shade) {
        Raster::PaintWith(p, m, [&](int x, int y) { return shade(Units(x, y)); });
    }
    template <class F>
    void Shade(const Path& path, F shade) {
        Shade(Cover(path), shade);
    }
};

// ---- Mask effects

Mask Padded(const Mask& m, int pad) {
    // An empty margin is added on all sides and the origin moves back by the same amount, so the
    // old contents belong at (pad, pad) in the new mask. Copying them there is left to the caller.
    Mask out;
    out.x = m.x - pad, out.y = m.y - pad, out.width = m.width + 2 * pad, out.height = m.height + 2 * pad;
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    return out;
}

// Grown by `radius` pixels all round: the union of copies moved around a circle (two for a wide
// edge), close enough to a true disc for letters and icons whose strokes are wider than that.
Mask Dilated(const Mask& m, float radius) {
    if (m.empty() || radius <= 0) return m;
    // The stamps move by at most the rounded radius, which is no more than its ceiling, so the
    // padding keeps their writes inside the mask. A radius of 3.2 pads by 5 and moves copies by up
    // to 3.
    const int pad = int(std::ceil(radius)) + 1;
    Mask out = Padded(m, pad);
    auto stamp = [&](int ox, int oy) {
        for (int y = 0; y < m.height; ++y) {
            const uint8_t* src = m.coverage.data() + size_t(y) * size_t(m.width);
            uint8_t* dst = out.coverage.data() + size_t(y + pad + oy) * size_t(out.width) + size_t(pad + ox);
            // Taking the larger value makes a union. Adding would thicken soft edges wherever
            // copies overlap.
            for (int x = 0; x < m.width; ++x)
                dst[x] = std::max(dst[x], src[x]);
        }
    };
    stamp(0, 0);
    // The inner ring fills the gap between the original and the outer ring. Radii come largest
    // first, so the break drops the inner ring when the radius is under 2.4, and both rings when
    // it is under 1.2, which leaves just the padded original.
    for (float r : {radius, radius * 0.5f}) {
        if (r < 1.2f) break;
        // About one copy for each pixel of circumference, so the grown edge has no scallops: a
        // ring of 3.2 pixels takes 21 copies, its inner ring of 1.6 takes 11.
        int n = std::max(8, int(std::ceil(2 * kPi * r)));
        for (int i = 0; i < n; ++i) {
            float a = 2 * kPi * float(i) / float(n);
            stamp(Round(std::cos(a) * r), Round(std::sin(a) * r));
        }
    }
    return out;
}

// Softened over about `radius` pixels: two box passes each way, row by row so memory is read in order.
Mask Blurred(const Mask& m, float radius) {
    // Each box pass reaches r pixels to either side. A radius of 10 gives r = 5, a box 11 wide
    // and, after two passes, a spread of 10. The floor of 1 means even a tiny radius blurs a
    // little.
    const int r = std::max(1, Round(radius / 2));
    if (m.empty()) return m;
    // Two passes carry ink up to 2r pixels out, so this margin is just enough for the blur to fade
    // out before the mask ends.
    const int pad = 2 * r;
    Mask out = Padded(m, pad);
    const int w = out.width, h = out.height;
    const float k = 1.0f / float(2 * r + 1);
    std::vector<float> a(size_t(w) * size_t(h), 0), b(a.size()), sum(static_cast<size_t>(w));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            a[size_t(y + pad) * size_t(w) + size_t(x + pad)] = float(m.at(x, y));
    // A running sum: each step takes in the pixel entering the box and drops the one leaving it,
    // so the cost doesn't grow with the radius. Pixels beyond the row count as zero, while the
    // divisor stays the full box width.
    auto across = [&](const std::vector<float>& src, std::vector<float>& dst) {
        for (int y = 0; y < h; ++y) {
            const float* s = src.data() + size_t(y) * size_t(w);
            float* d = dst.data() + size_t(y) * size_t(w);
            float total = 0;
            // Preloads pixels 0 to r - 1; the loop below adds pixel r when it reaches x = 0, which
            // completes the first box.
            for (int j = 0; j < std::min(r, w); ++j)
                total += s[j];
            for (int x = 0; x < w; ++x) {
                if (x + r < w) total += s[x + r];
                if (x - r - 1 >= 0) total -= s[x - r - 1];
                d[x] = total * k;
            }
        }
    };
    // The same running box, kept as one sum for each column, so that whole rows are added and
    // removed rather than walking down one column at a time.
    auto down = [&](const std::vector<float>& src, std::vector<float>& dst) {
        // The sums are shared by both rounds, so what the last round left must be cleared first.
        std::fill(sum.begin(), sum.end(), 0.0f);
        auto row = [&](int y) { return src.data() + size_t(y) * size_t(w); };
        for (int j = 0; j < std::min(r, h); ++j)
            for (int x = 0; x < w; ++x)
                sum[size_t(x)] += row(j)[x];
        for (int y = 0; y < h; ++y) {
            if (y + r < h)
                for (int x = 0; x < w; ++x)
                    sum[size_t(x)] += row(y + r)[x];
            if (y - r - 1 >= 0)
                for (int x = 0; x < w; ++x)
                    sum[size_t(x)] -= row(y - r - 1)[x];
            float* d = dst.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x)
                d[x] = sum[size_t(x)] * k;
        }
    };
    // Each round goes from `a` to `b` and back, so the result always ends in `a`. Two box passes
    // make a tent-shaped falloff instead of a flat one.
    for (int i = 0; i < 2; ++i) {
        across(a, b);
        down(b, a);
    }
    for (size_t i = 0; i < a.size(); ++i)
        out.coverage[i] = uint8_t(std::clamp(a[i] + 0.5f, 0.0f, 255.0f));
    return out;
}

// Twice the size, each pixel interpolated from its neighbours.
Mask Enlarged(const Mask& m) {
    Mask out;
    if (m.empty()) return out;
    out.x = 2 * m.x, out.y = 2 * m.y, out.width = 2 * m.width, out.height = 2 * m.height;
    out.coverage.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        // A new pixel's centre falls a quarter of the way off an old one. Row 4 lies between old
        // rows 1 and 2 and takes 3/4 from row 2; row 5 lies between 2 and 3 and takes 1/4 from row
        // 3. At the borders both indices become the same row and the weight drops to 0.
        const int y0 = std::max(0, (y - 1) / 2), y1 = std::min(m.height - 1, (y + 1) / 2);
        const int wy = y0 == y1 ? 0 : (y & 1 ? 1 : 3); // quarters of the lower row
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::max(0, (x - 1) / 2), x1 = std::min(m.width - 1, (x + 1) / 2);
            const int wx = x0 == x1 ? 0 : (x & 1 ? 1 : 3);
            const int top = m.at(x0, y0) * (4 - wx) + m.at(x1, y0) * wx;
            const int bottom = m.at(x0, y1) * (4 - wx) + m.at(x1, y1) * wx;
            // The row and column weights multiply to 16 in total, so adding 8 rounds to nearest
            // and a solid 255 stays 255: (4080 + 8) / 16.
            out.coverage[size_t(y) * size_t(out.width) + size_t(x)] =
                uint8_t((top * (4 - wy) + bottom * wy + 8) / 16);
        }
    }
    return out;
}

// A soft shadow of `shape`, dropped by `drop` units. Drawn at half density: a shadow this soft
// loses nothing by it, and costs a quarter.
void DropShadow(Canvas& c, const Path& shape, float drop, float soft, float alpha) {
    const float half = c.s / 2;
    // The half size is rounded up so an odd last row or column is still covered: 5 pixels become
    // 3, which enlarge to 6. The blur radius is halved as well, since it is measured in these
    // larger pixels.
    Mask m = Raster::Fill(shape, Raster::Xform::Scale(half), (c.p.width + 1) / 2, (c.p.height + 1) / 2);
    c.Fill(Enlarged(Blurred(m, soft * half)), Color{0.04f, 0.02f, 0.02f, alpha}, 0, drop);
}

// ---- Lettering

// A bold word about `cap` pixels tall in capitals and at most `maxWidth` pixels wide, at the origin.
Mask Word(const char* text, const char* font, float cap, float maxWidth) {
    engine::TextStyle style;
    style.font = font;
    style.bold = true;
    style.wrap = style.richText = false;
    // Byte count plus two spare, used as a generous box width of one full font size for each
    // character, as the style doesn't wrap.
    const int chars = int(std::strlen(text)) + 2;
    auto render = [&](int size) {
        style.size = std::max(4, size);
        Mask m =
            Raster::FromAlpha(engine::TextRenderer::Render(text, style, style.size * chars, style.size * 2));
        // The origin is reset so that Lettering can place the word from its width and height
        // alone.
        m.x = m.y = 0;
        return m;
    };
    // The first guess takes capitals as 0.72 of the font size, so a cap of 48 pixels asks for size
    // 67.
    const int size = Round(cap / 0.72f);
    Mask m = render(size);
    if (m.empty()) return m;
    // Fonts differ in cap height and may be stood in for, so a first try well off is corrected by
    // its ink; every size tried opens the font again.
    const float k = std::min(cap / float(m.height), maxWidth / float(m.width));
    if (std::fabs(k - 1) > 0.04f) m = render(Round(float(size) * k));
    return m;
}

// The colours are for the face from top to bottom, then the edge. Sizes are in units and Lettering
// multiplies them by the density, unlike the pixel sizes given to Word.
struct Letters {
    Color top, middle, bottom, outline;
    float outlineWidth, shadowDrop; // units
};

// A word centred on `centre` units: a soft shadow, a dark outline and a two-tone metal face.
void Lettering(Canvas& c, const Mask& word, Vec2 centre, const Letters& k) {
    if (word.empty()) return;
    // Rounded to whole pixels, so the rendered letters are moved without being resampled and stay
    // crisp.
    const int ox = Round(centre.x * c.s - float(word.width) / 2);
    const int oy = Round(centre.y * c.s - float(word.height) / 2);
    const Mask placed = Raster::Moved(word, ox, oy);
    const Mask outline = Dilated(placed, k.outlineWidth * c.s);
    // The shadow is blurred from the outline rather than from the word, so it shows beyond the
    // dark edge instead of being hidden under it.
    c.Fill(Blurred(outline, 3 * c.s), Color{0, 0, 0, 0.5f}, 0, k.shadowDrop);
    c.Fill(outline, k.outline);
    // The close pair of stops at 0.5 and 0.53 makes a sharp line across the middle of the letters,
    // like a horizon reflected in metal. The range runs over the word's own height, so the line
    // sits at the same relative place at any size.
    const Gradient face{
        {0.0f, k.top}, {0.5f, k.middle}, {0.53f, Raster::Shade(k.middle, 0.86f)}, {1.0f, k.bottom}};
    const float top = float(oy), height = float(std::max(1, word.height));
    Raster::PaintWith(c.p, placed, [&](int, int y) { return face((float(y) + 0.5f - top) / height); });
}

// ---- Shapes

Path& Star(Path& p, Vec2 c, float outer, float inner, int points, float turn = 0) {
    // Corners alternate between the outer and inner radius. The quarter turn back puts the first
    // point straight up, as y grows downwards; five points give ten corners 36 degrees apart.
    std::vector<Vec2> pts;
    for (int i = 0; i < 2 * points; ++i) {
        float a = turn - kPi / 2 + float(i) * kPi / float(points);
        float r = i % 2 ? inner : outer;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return p.Polygon(pts);
}

// A four-pointed glint.
Path Sparkle(Vec2 c, float r) {
    // The small inner radius, 0.22 of the outer, draws the sides in so that the four points look
    // like thin beams.
    Path p;
    return Star(p, c, r, r * 0.22f, 4);
}

// A pointed leaf along `angle`, centred on c.
void Leaf(Path& p, Vec2 c, float angle, float length, float width) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    std::vector<Vec2> pts;
    const int n = 10;
    // Goes out along one edge and back along the other, so the points form a single closed
    // outline.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= n; ++i) {
            float t = side ? 1 - float(i) / n : float(i) / n;
            // The bulge is a parabola, 0 at both tips and 1 in the middle, so the leaf reaches its
            // full width only at its centre: at a quarter of the length it is 0.75 of it.
            float x = (t - 0.5f) * length, bulge = 1 - (2 * t - 1) * (2 * t - 1);
            float y = (side ? 0.5f : -0.5f) * width * bulge;
            pts.push_back({c.x + x * ca - y * sa, c.y + x * sa + y * ca});
        }
    p.Polygon(pts);
}

// A bar turned by `angle` about its centre.
void Bar(Path& p, Vec2 c, float w, float h, float angle) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    // Turns a corner given relative to the bar's centre, then moves it into place.
    auto at = [&](float x, float y) { return Vec2{c.x + x * ca - y * sa, c.y + x * sa + y * ca}; };
    p.Polygon({at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)});
}

// ---- Ribbons

struct RibbonColours {
    Color light, dark, fold, trim;
};

// A banner: the front band, with its two ends stepped down behind it and folded under.
struct Ribbon {
    Rect band;
    float drop, reach, tuck, notch; // how far the ends hang, stick out, hide and are cut in

    // Each end has the band's height but hangs lower by `drop`. It runs `tuck` units in behind the
    // band, so no gap shows at the join, and its outer edge is cut in to a swallowtail at mid
    // height.
    Path Ends() const {
        const float x0 = band.x, x1 = band.x + band.width, y0 = band.y + drop,
                    y1 = band.y + band.height + drop;
        const float mid = (y0 + y1) / 2;
        Path p;
        p.Polygon({{x0 + tuck, y0},
                   {x0 - reach, y0},
                   {x0 - reach + notch, mid},
                   {x0 - reach, y1},
                   {x0 + tuck, y1}});
        p.Polygon({{x1 - tuck, y0},
                   {x1 + reach, y0},
                   {x1 + reach - notch, mid},
                   {x1 + reach, y1},
                   {x1 - tuck, y1}});
        return p;
    }
    // The outline of the whole ribbon for its drop shadow. The folds need no entry, as they lie
    // within the ends.
    Path Silhouette() const {
        Path p = Ends();
        p.Rectangle(band);
        return p;
    }

    // Paints the ends first, then the folds over them, then the band over both. Another order
    // would show the tucked parts on top of the band.
    void Draw(Canvas& c, const RibbonColours& k) const {
        const float x0 = band.x, x1 = band.x + band.width, yb = band.y + band.height;
        const float top = band.y, h = band.height;
        const Gradient ends{{0.0f, k.dark}, {1.0f, Raster::Shade(k.dark, 0.7f)}};
        // Measured from the ends' own top, which is `drop` below the band's, so their shading
        // covers their full height.
        c.Shade(Ends(), [&](Vec2 u) { return ends((u.y - top - drop) / h); });
        Path folds;
        // Each fold is a triangle filling the step between the band's lower edge and the end's,
        // deepest at the inner edge, where the ribbon appears to turn under.
        folds.Polygon({{x0, yb}, {x0 + tuck, yb}, {x0 + tuck, yb + drop}});
        folds.Polygon({{x1, yb}, {x1 - tuck, yb}, {x1 - tuck, yb + drop}});
        c.Fill(folds, k.fold);
        const Gradient front{{0.0f, Raster::Shade(k.light, 1.25f)}, {0.18f, k.light}, {1.0f, k.dark}};
        c.Shade(Path().Rectangle(band), [&](Vec2 u) { return front((u.y - top) / h); });
        // Trim lines just inside the edges, as on a woven ribbon.
        const float inset = std::max(4.0f, h * 0.08f), line = std::max(1.5f, h * 0.028f);
        Path trim;
        trim.Rectangle({x0, top + inset, band.width, line});
        trim.Rectangle({x0, yb - inset - line, band.width, line});
        c.Fill(trim, k.trim);
    }
};

// ---- Badges

enum class Emblem { Crown, Star, Bolt };

// One row of the badge table. `name` labels the sprite, and `metal` points at one of the constant
// metals above, so rows can share a metal without copying it.
struct BadgeStyle {
    const char* word;
    const char* name;
    const Metal* metal;
    Color disc, discDeep;
    RibbonColours ribbon;
    Letters letters;
    Emblem emblem;
};

// Must stay above the badge table, which copies it. Globals like these are initialised in the
// order they are defined, so a later definition would be copied before it had its values.
const Letters kCreamLetters{Hex(0xffffff), Hex(0xfff3c8), Hex(0xf2c654), Hex(0x2a1204), 3.2f, 3};

// The row number is the index passed to ScoreArt::Badge, and row 0 also answers for an index out
// of range, so changing the order changes which badge callers get.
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
    std::vector<Vec2> pts;
    // Fourteen points for each lobe. An even number matters: the seventh lands exactly on the
    // notch, where the cosine is 0, so the notch keeps its full depth and sharp corner.
    const int n = lobes * 14;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * float(i) / float(n);
        // The radius swings between r - depth and r. With the badge's 124 and 11 that is 113 to
        // 124. The absolute value turns each zero crossing of the cosine into a notch and gives
        // `lobes` bumps round the circle.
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
        // Crown points are given about its middle at full size and scaled by k. The glints further
        // down repeat the 0.84 by hand, so the two must change together.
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
    // Two small stars flank each of the emblems. They join the same path, so they share its
    // shadow, edge and shading.
    Star(shape, {x - 78, y + 12}, 15, 6.5f, 5);
    Star(shape, {x + 78, y + 12}, 15, 6.5f, 5);
    // One mask serves for the shadow, the dark edge and the metal face, painted in that order so
    // each layer leaves a rim of the one before.
    const Mask m = c.Cover(shape);
    c.Fill(Blurred(m, 4 * c.s), Color{0, 0, 0, 0.45f}, 0, 3);
    c.Fill(Dilated(m, 2.2f * c.s), Raster::Shade(b.metal->deep, 0.7f));
    const Gradient lit = Lit(*b.metal);
    // Runs from 0 at 48 units above the middle to 1 at 48 below, with a slight tilt sideways: 40
    // units to the right counts as 0.1 further into shadow.
    c.Shade(m, [&](Vec2 u) { return lit((u.y - y + 48) / 96 + (u.x - x) / 400); });
    // Only the crown puts anything in `gems`, so the other emblems skip this.
    if (!gems.empty()) {
        c.Fill(gems, Hex(0xd6263a));
        Path glints;
        for (float dx : {-30.0f, 0.0f, 30.0f})
            glints.Circle({x + dx * 0.84f - 1.2f, y + 24}, 1.5f);
        c.Fill(glints, Hex(0xffffff, 0.85f));
    }
}

PixelBuffer DrawBadge(const BadgeStyle& b, float s) {
    // The clear colour has zero alpha but keeps the metal's red, green and blue, so untouched
    // pixels are see-through metal rather than see-through black.
    Canvas c(ScoreArt::kBadgeWidth, ScoreArt::kBadgeHeight, s, WithAlpha(b.metal->mid, 0));
    const Vec2 centre{260, 132};
    const Ribbon ribbon{{44, 152, 432, 88}, 18, 36, 32, 16};
    const std::vector<Vec2> edge = Rosette(centre, 124, 11, 28);
    // Ribbon and seal go into one path for a single shadow. Two separate shadows would darken
    // twice where the shapes overlap.
    Path all = ribbon.Silhouette();
    all.Polygon(edge);
    DropShadow(c, all, 6, 10, 0.5f);

    // The seal: metal whose sheen turns with the angle, as on a pressed medal.
    const Metal& m = *b.metal;
    const Gradient lit = Lit(m);
    c.Shade(Path().Polygon(edge), [&](Vec2 u) {
        float dx = u.x - centre.x, dy = u.y - centre.y, r2 = std::max(1.0f, dx * dx + dy * dy);
        // The first term is the cosine of twice the angle, the second favours the upper left.
        // Straight left gives 0.5 + 0.25 + 0.25 = 1, the brightest; straight down gives 0, the
        // darkest; right and top both give 0.5. The floor on r2 avoids dividing by zero at the
        // very centre.
        float sheen = 0.5f + 0.25f * (dx * dx - dy * dy) / r2 - 0.25f * (dx + dy) / std::sqrt(r2);
        return lit(1 - sheen);
    });
    c.Fill(Path().Ring(centre, 104, 3), WithAlpha(m.deep, 0.7f));
    // The shading is turned over here, dark at the top and light at the bottom, so this ring looks
    // like a slope falling inwards to the disc.
    c.Shade(Path().Circle(centre, 98), [&](Vec2 u) { return lit(1 - (u.y - centre.y + 98) / 196); });
    const Gradient disc{{0.0f, b.disc}, {1.0f, b.discDeep}};
    c.Shade(Path().Circle(centre, 91), [&](Vec2 u) {
        // The glow is centred 40 units above the disc's middle, behind the emblem. The farthest
        // rim point is 91 + 40 = 131 units away, so the ratio stays below 1, at about 0.94.
        float dx = u.x - centre.x, dy = u.y - centre.y + 40;
        return disc(std::sqrt(dx * dx + dy * dy) / 140);
    });
    Path dots;
    for (int i = 0; i < 36; ++i) {
        // Ten degrees apart, so 36 dots close the circle.
        float a = float(i) * kPi / 18;
        dots.Circle({centre.x + std::cos(a) * 83, centre.y + std::sin(a) * 83}, 2.2f);
    }
    c.Fill(dots, WithAlpha(m.light, 0.75f));
    DrawEmblem(c, b, {centre.x, 102});

    ribbon.Draw(c, b.ribbon);
    // Word works in pixels, so cap height and width limit are multiplied by the density here. The
    // limit of 380 leaves 26 units of the 432 wide band free on either side.
    Lettering(c, Word(b.word, "Noto Sans", 48 * s, 380 * s),
              {centre.x, ribbon.band.y + ribbon.band.height / 2}, b.letters);

    c.Fill(Sparkle({392, 40}, 16), Hex(0xffffff, 0.95f));
    c.Fill(Path().Circle({392, 40}, 3), Hex(0xffffff));
    c.Fill(Sparkle({140, 60}, 10), Hex(0xffffff, 0.8f));
    return c.p;
}

// ---- The winner

constexpr float kBandTop = ScoreArt::kWinnerHeight - ScoreArt::kWinnerBand;

// Light fanning out from behind the trophy, fading before the edges and the plaque.
void Rays(Canvas& c, Vec2 from) {
    constexpr int kRays = 18;
    const float bottom = kBandTop - 20, reach = 520;
    const Color ray = Hex(0xffe39a), glow = Hex(0xffd46a);
    // Nothing is lit below `bottom`, so the rows past it are neither worked out nor written.
    const int rows = std::min(c.p.height, int(std::ceil(bottom * c.s)));
    // Worked out at every other pixel each way and interpolated: the light is soft enough.
    const int gw = c.p.width / 2 + 2, gh = rows / 2 + 2;
    std::vector<float> alpha(size_t(gw) * size_t(gh), 0), mix(alpha.size(), 0);
    for (int j = 0; j < gh; ++j) {
        const float uy = (float(2 * j) + 0.5f) / c.s, dy = uy - from.y, rowEdge = std::min(uy, bottom - uy);
        // Skipped nodes keep the zeros they were created with, meaning no light.
        if (std::fabs(dy) >= reach || rowEdge <= 0) continue;
        for (int i = 0; i < gw; ++i) {
            const float ux = (float(2 * i) + 0.5f) / c.s, dx = ux - from.x;
            const float edge = std::min(std::min(ux, ScoreArt::kWinnerWidth - ux), rowEdge);
            const float r = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
            if (edge <= 0 || r >= reach) continue;
            const float fade = edge < 70 ? Step(0, 70, edge) : 1, inv = 1 / r;
            // cos(18 * angle), from the unit direction raised to the 18th power.
            const float zr = dx * inv, zi = dy * inv;
            // Treats the direction as a complex number of length 1: squaring it doubles its angle,
            // so four squarings reach 16 times the angle and one more product with the square adds
            // the last 2. No trigonometry is needed at each node. The chain itself fixes 18
            // spokes; changing kRays alone would alter only the softness below.
            const float r2 = zr * zr - zi * zi, i2 = 2 * zr * zi;
            const float r4 = r2 * r2 - i2 * i2, i4 = 2 * r2 * i2;
            const float r8 = r4 * r4 - i4 * i4, i8 = 2 * r4 * i4;
            const float r16 = r8 * r8 - i8 * i8, i16 = 2 * r8 * i8;
            const float spoke = r16 * r2 - i16 * i2;
            // Edges a couple of pixels wide far out, blurring into the glow near the middle.
            const float soft = std::min(0.6f, 2 * float(kRays) / (r * c.s));
            float rays = 0;
            // A ray is where the value passes 0.3, about 8 of each 20 degrees. The products fade
            // it in from 30 to 140 units and out again by `reach`, so the cut-off at `reach`
            // leaves no visible edge.
            if (spoke > 0.3f - soft && r > 30)
                rays = Step(0.3f - soft, 0.3f + soft, spoke) * Step(30, 140, r) * (1 - Step(60, reach, r)) *
                       0.42f;
            const float g = std::max(0.0f, 1 - r * (1.0f / 330)), halo = 0.55f * g * g;
            // The ray laid over the halo, as in ordinary alpha blending. The ray's share of the
            // total is stored too, to choose between the two colours later.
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
        const float fy = y & 1 ? 0.5f : 0;
        for (size_t i = 0; i < size_t(gw); ++i) {
            // Interpolates between grid rows once for the whole picture row; the loop below then
            // only averages neighbours at odd columns.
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
            // Replaces just the alpha, which is the fourth byte of a packed colour in memory. As
            // this overwrites the pixel, Rays has to run before anything else is painted.
            b[3] = uint8_t(std::min(1.0f, a) * 255 + 0.5f);
            std::memcpy(&out[x], b, 4);
        }
    }
}

void Confetti(Canvas& c) {
    const Color colours[] = {Hex(0xf2c654), Hex(0xfff3d6), Hex(0x9b59d6), Hex(0x2ecc71),
                             Hex(0xe5484d), Hex(0x3b8cf0), Hex(0xf59e2b)};
    int placed = 0;
    // Places come from the counter, not from a running generator. Each piece takes its values from
    // its own block of seven inputs, so no two pieces share one. The limit of 600 tries ends the
    // loop even if fewer than 80 find room.
    for (uint32_t i = 0; placed < 80 && i < 600; ++i) {
        const float x = 30 + Unit(i * 7) * 940, y = 18 + Unit(i * 7 + 1) * 440;
        // Clear of the trophy, the laurel and the ribbon, where pieces would only be hidden.
        const float ex = (x - 500) / 230, ey = (y - 215) / 210;
        if (ex * ex + ey * ey < 1 || (y > 340 && x > 170 && x < 830)) continue;
        Path p;
        const float size = 0.7f + 0.6f * Unit(i * 7 + 3), turn = Unit(i * 7 + 4) * kPi;
        switch (Hash(i * 7 + 5) % 4) {
        case 0:
            p.Circle({x, y}, 5 * size);
            break;
        case 1:
            Star(p, {x, y}, 9 * size, 4 * size, 5, turn);
            break;
        // Takes two of the four remainders, so bars are drawn for twice as many values as circles
        // or stars.
        default:
            Bar(p, {x, y}, 18 * size, 8 * size, turn);
            break;
        }
        const Mask m = c.Cover(p);
        c.Fill(m, Color{0, 0, 0, 0.25f}, 2, 3);
        c.Fill(m, colours[Hash(i * 7 + 2) % std::size(colours)]);
        ++placed;
    }
}

void Laurel(Canvas& c, Vec2 centre, float radius) {
    Path leaves, edges, stems;
    // With y downwards, angles grow from the bottom towards the left, so 1 builds the left branch
    // and -1 the right.
    for (float dir : {1.0f, -1.0f}) {
        for (int i = 0; i < 13; ++i) {
            // From the bottom (a quarter turn) round the side to near the top.
            const float a = kPi / 2 + dir * (0.32f + float(i) * 0.16f), size = 1 - float(i) * 0.025f;
            const Vec2 out{std::cos(a), std::sin(a)}, on = centre + out * radius;
            // Points along the circle in the direction the branch grows, whichever side it is on.
            const Vec2 tangent{-std::sin(a) * dir, std::cos(a) * dir};
            const float along = std::atan2(-tangent.y, -tangent.x);
            for (float side : {1.0f, -1.0f}) {
                const Vec2 at = on + out * (13 * size * side) - tangent * 6;
                Leaf(leaves, at, along + dir * side * 0.55f, 40 * size, 15 * size);
                // The same leaf 4 units longer and wider; painted underneath, it leaves a dark rim
                // at most 2 units thick.
                Leaf(edges, at, along + dir * side * 0.55f, 44 * size, 19 * size);
            }
        }
        Vec2 last = centre + Vec2{std::cos(kPi / 2 + dir * 0.2f), std::sin(kPi / 2 + dir * 0.2f)} * radius;
        for (int i = 1; i <= 30; ++i) {
            // Thirty short segments from 0.2 to 2.24 radians, so the stem begins a little before
            // the first leaf and stops level with the last one.
            const float a = kPi / 2 + dir * (0.2f + float(i) * 0.068f);
            const Vec2 next = centre + Vec2{std::cos(a), std::sin(a)} * radius;
            stems.Segment(last, next, 4);
            last = next;
        }
    }
    // The stems go over the dark rims but under the gold leaves, so the leaves appear to grow in
    // front of them.
    c.Fill(edges, Hex(0x4a2c08));
    c.Fill(stems, Hex(0x9a6418));
    const Gradient lit = Lit(kGold);
    // Starts at 0.1 rather than 0, so the topmost leaves miss the palest shine.
    c.Shade(leaves, [&](Vec2 u) { return lit((u.y - centre.y + radius) / (2 * radius) * 0.9f + 0.1f); });
}

void Trophy(Canvas& c) {
    const float cx = 500;
    const Metal& g = kGold;
    const Gradient lit = Lit(g), polished = Polished(g);
    // Spreads the cylinder shading over a part whose half width is `half`. Each part passes its
    // own, so the bright streak narrows with it.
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
    stem.Polygon({{cx - 18, 256}, {cx + 18, 256}, {cx + 10, 300}, {cx - 10, 300}});
    stem.Ellipse({cx, 300}, 26, 10);
    stem.Polygon({{cx - 12, 304}, {cx + 12, 304}, {cx + 36, 334}, {cx - 36, 334}});
    const Rect plinth{cx - 88, 346, 176, 44};

    // A rough outline is enough for a blurred shadow: a trapezium stands in for the bowl and stem,
    // and one box for the collar and plinth.
    Path whole = handles;
    whole.Polygon({{cx - 112, 78}, {cx + 112, 78}, {cx + 36, 334}, {cx - 36, 334}});
    whole.RoundRect({cx - 88, 330, 176, 60}, 6);
    DropShadow(c, whole, 8, 12, 0.4f);

    const Mask hm = c.Cover(handles);
    // The handles are finished before the bowl is painted, because the bowl has to cover their
    // inner halves.
    c.Fill(Dilated(hm, 1.5f * c.s), g.deep);
    c.Shade(hm, [&](Vec2 u) { return lit((u.y - 84) / 130); });
    const Gradient wood{{0.0f, Hex(0x6b3f22)}, {1.0f, Hex(0x2e1a0e)}};
    c.Shade(Path().RoundRect(plinth, 6), [&](Vec2 u) { return wood((u.y - plinth.y) / plinth.height); });
    c.Fill(Path().Frame(plinth, 6, 2), Hex(0xc9a24a, 0.8f));
    c.Shade(Path().RoundRect({cx - 70, 330, 140, 18}, 5), [&](Vec2 u) { return across(u, 70); });
    // The foot is 36 units to either side but is shaded as if 30, so its outer tips read past the
    // end of the gradient and stay at the dark end colour.
    c.Shade(stem, [&](Vec2 u) { return across(u, 30); });
    const Mask bm = c.Cover(bowl);
    c.Fill(Dilated(bm, 1.5f * c.s), g.deep);
    const uint32_t dark = Pack(g.dark);
    // Darkens the lower bowl as it curves away from the light: the mix is 0 at height 160 and
    // reaches about 0.64 at the bottom, 262.
    c.Shade(bm, [&](Vec2 u) { return Raster::Mix(across(u, 112), dark, (u.y - 160) / 160); });
    // The open mouth: a dark inside under a bright lip.
    c.Shade(Path().Ellipse({cx, 78}, 112, 17), [&](Vec2 u) { return across(u, 112); });
    const Gradient inside{{0.0f, Hex(0x5a3608)}, {1.0f, g.dark}};
    c.Shade(Path().Ellipse({cx, 79}, 102, 11), [&](Vec2 u) { return inside((u.y - 68) / 22); });
    // A raised star on the bowl.
    Path star;
    Star(star, {cx, 158}, 40, 17, 5);
    const Mask sm = c.Cover(star);
    // Shifted down and to the right before the star is shaded over it, so the star looks raised by
    // light from the top left.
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
    // Leaves 14 units free above and below within the band.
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
    // Ordered from back to front. Rays comes first because it overwrites pixels; the ribbon
    // follows the trophy and hides the lower part of its plinth and the foot of the laurel.
    Rays(c, {500, 200});
    Confetti(c);
    Laurel(c, {500, 206}, 172);
    Trophy(c);
    const Ribbon ribbon{{268, 366, 464, 100}, 20, 56, 36, 20};
    DropShadow(c, ribbon.Silhouette(), 7, 12, 0.45f);
    ribbon.Draw(c, {Hex(0xd23a3f), Hex(0x7e1118), Hex(0x430609), Hex(0xf2c654, 0.9f)});
    const Letters gold{Hex(0xfffbe8), Hex(0xffe08a), Hex(0xd99a2b), Hex(0x2a0a04), 3.4f, 3};
    // The centre is the ribbon band's own, 366 plus half of its height of 100, and moves with it
    // only if edited by hand.
    Lettering(c, Word("WINNER", "DejaVu Serif", 54 * s, 400 * s), {500, 366 + 50}, gold);
    Plaque(c);
    return c.p;
}

// ---- The coin

PixelBuffer DrawCoin(float s) {
    // The margin makes room for the shadow, which is shifted down by the same 1.5 units and so
    // just touches the lower edge of the picture.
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

// ---- The ring

PixelBuffer DrawRing(Vec2 size, float s) {
    const float inset = ScoreArt::kRingInset;
    // The picture includes the margin for the outer glow. The floor leaves the frame at least 8
    // units across, so half.y, a divisor below, is never zero.
    const float w = std::max(size.x, 2 * inset + 8), h = std::max(size.y, 2 * inset + 8);
    Canvas c(w, h, s, Hex(0xf2c654, 0));
    const Vec2 half{w / 2 - inset, h / 2 - inset};
    // `line` is half the stroke's thickness, as distances are measured from its middle, and `px`
    // is the size of one pixel in units. The radius can't exceed half the frame's height.
    const float radius = std::min(28.0f, half.y), line = 3.5f, px = 1 / s, clear = 46;
    const Color core = Hex(0xfff4cc), gold = Hex(0xf2c654), edge = Hex(0xc18a2c), glow = Hex(0xffc94a);
    // Across the line: a bright core, gold, then a darker edge.
    const Gradient stroke{{0.0f, core}, {0.34f, gold}, {1.0f, edge}};
    // The colour at a signed distance from the middle of the line, negative inside the frame.
    auto shade = [&](float d, float light) -> uint32_t {
        // Well inside the frame nothing is drawn, and 0 tells the loops to leave the pixel alone.
        // The inner glow has already died out 42 units in.
        if (d < -clear) return 0;
        const float fall = d > 0 ? 1 - Step(0, inset, d) : 1 - Step(0, 42, -d);
        float halo = (d > 0 ? 0.7f : 0.42f) * fall * fall;
        // A hairline inside the main line doubles the frame, as on a gilded mount.
        halo = std::max(halo, 0.55f * std::clamp(1.0f - (std::fabs(d + 9) - 0.6f) / px, 0.0f, 1.0f));
        // Fades over one pixel at the stroke's edge: at 2 pixels per unit, coverage is 1 at 3.25
        // units from the middle, 0.5 at 3.5 and 0 at 3.75.
        const float ad = std::fabs(d), cover = std::clamp((line - ad) / px + 0.5f, 0.0f, 1.0f);
        const float a = cover + halo * (1 - cover);
        if (a <= 0) return 0;
        Color out = glow;
        if (cover > 0) {
            uint8_t b[4];
            const uint32_t packed = stroke(ad / line);
            std::memcpy(b, &packed, 4);
            // Weights the stroke's colour by its share of the total alpha, so a partly covered
            // edge pixel blends into the glow and not into a dark fringe.
            out = Lerp(glow, Raster::Shade(Color::Rgba8(b[0], b[1], b[2]), light), cover / a);
        }
        out.a = a;
        return Pack(out);
    };
    for (int y = 0; y < c.p.height; ++y) {
        const float uy = (float(y) + 0.5f) / s - h / 2, qy = std::fabs(uy) - half.y + radius;
        // From 1.2 at the top of the frame to 0.92 at the bottom, so the gilding looks lit from
        // above.
        const float light = 1.06f - 0.14f * uy / half.y;
        // Along the straight runs the distance is the row's own; only the rounded ends vary.
        const float run = half.x - radius + std::min(qy, 0.0f);
        // The first pixel whose centre lies in the run, and one past the last. For a width of 100,
        // a run of 20 and one pixel per unit they are 30 and 70.
        const int run0 = std::max(0, int(std::ceil((w / 2 - run) * s - 0.5f)));
        const int run1 = std::min(c.p.width, int(std::floor((w / 2 + run) * s - 0.5f)) + 1);
        if (run1 > run0) {
            const uint32_t v = shade(qy - radius, light);
            if (v) std::fill(&c.p.at(run0, y), &c.p.at(run0, y) + (run1 - run0), v);
        }
        for (int x = 0; x < c.p.width; ++x) {
            // Jumps over the stretch just filled. The run can reach the right edge, so the next
            // line checks the column again before it is used.
            if (x == run0 && run1 > run0) x = run1;
            if (x >= c.p.width) break;
            const float ux = (float(x) + 0.5f) / s - w / 2;
            const float qx = std::fabs(ux) - half.x + radius;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            // The distance to a rounded rectangle: past the corner's centre both ways it is the
            // distance from that centre less the radius, elsewhere the larger of the two axis
            // distances.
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

// The drawing code divides by the density, so zero and negative values become one pixel per unit.
// A NaN fails the comparison and does too.
float Density(float ppu) {
    return ppu > 0 ? ppu : 1;
}

} // namespace

engine::SpritePtr ScoreArt::Badge(int i, float ppu) {
    // An index out of range gets the first style rather than reading past the table.
    const BadgeStyle& b = kBadgeStyles[i < 0 || i >= kBadges ? 0 : i];
    return engine::Sprite::FromPixels(DrawBadge(b, Density(ppu)), b.name);
}

engine::SpritePtr ScoreArt::Ring(Vec2 size, float ppu) {
    auto sprite = engine::Sprite::FromPixels(DrawRing(size, Density(ppu)), "score ring");
    // Set here and in Winner, but not for badges and the coin, whose textures keep the flag's
    // default.
    sprite->texture->releaseAfterUpload = true;
    return sprite;
}

engine::SpritePtr ScoreArt::Winner(float ppu) {
    auto sprite = engine::Sprite::FromPixels(DrawWinner(Density(ppu)), "winner");
    sprite->texture->releaseAfterUpload = true;
    return sprite;
}

engine::SpritePtr ScoreArt::Coin(float ppu) {
    return engine::Sprite::FromPixels(DrawCoin(Density(ppu)), "coin");
}
