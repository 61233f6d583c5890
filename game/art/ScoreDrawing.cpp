/*
 * Supplies the colour ramps, mask effects, lettering and ribbon that the score pictures are built
 * from. A shape is turned into a coverage mask, which may be grown or blurred, and the Canvas then
 * paints it with a flat colour or a ramp. Mask effects work in pixels, while shapes, Lettering's
 * centre and DropShadow's distances are in reference units. Word produces a mask at the origin,
 * and Lettering places and paints it.
 */
#include "game/art/ScoreDrawing.h"

#include <cstring>

#include "engine/render/TextRenderer.h"

namespace score_art {

// Needs at least two stops in rising order, as s[1] is read without a check. For each entry k
// settles on the first stop at or past t: in Lit, t = 0.46 lies between 0.3 and 0.62 and mixes
// light and mid half and half.
Gradient::Gradient(std::initializer_list<Stop> stops) {
    std::vector<Stop> s(stops);
    for (int i = 0; i < 256; ++i) {
        float t = float(i) / 255;
        size_t k = 1;
        while (k + 1 < s.size() && t > s[k].at)
            ++k;
        // Keeps two stops at the same place from dividing by zero.
        float span = std::max(1e-6f, s[k].at - s[k - 1].at);
        lut_[i] = Pack(t <= s[0].at ? s[0].c : Lerp(s[k - 1].c, s[k].c, (t - s[k - 1].at) / span));
    }
}

const Metal kGold{Hex(0x7a4c10), Hex(0xb9822a), Hex(0xf2c654), Hex(0xffe08a), Hex(0xfff6d6)};
const Metal kSilver{Hex(0x4a505a), Hex(0x8a93a0), Hex(0xd4d9e0), Hex(0xeef1f5), Hex(0xffffff)};

Gradient Lit(const Metal& m) {
    return {{0.0f, m.shine}, {0.3f, m.light}, {0.62f, m.mid}, {1.0f, m.dark}};
}

Gradient Polished(const Metal& m) {
    return {{0.0f, m.dark}, {0.19f, m.mid},  {0.31f, m.shine}, {0.44f, m.light},
            {0.65f, m.mid}, {0.81f, m.dark}, {0.92f, m.light}, {1.0f, m.dark}};
}

namespace {

// The result is blank. Its origin moves back by `pad`, so source pixel (x, y) belongs at (x + pad,
// y + pad) to keep its place on the canvas.
Mask Padded(const Mask& m, int pad) {
    Mask out;
    out.x = m.x - pad, out.y = m.y - pad, out.width = m.width + 2 * pad, out.height = m.height + 2 * pad;
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    return out;
}

// Twice the size, each pixel interpolated from its neighbours.
Mask Enlarged(const Mask& m) {
    Mask out;
    if (m.empty()) return out;
    out.x = 2 * m.x, out.y = 2 * m.y, out.width = 2 * m.width, out.height = 2 * m.height;
    out.coverage.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const int y0 = std::max(0, (y - 1) / 2), y1 = std::min(m.height - 1, (y + 1) / 2);
        // Row 2 takes a quarter of source row 0 and three quarters of row 1; row 3 takes three
        // quarters of row 1 and a quarter of row 2. At the borders both rows are the same one.
        const int wy = y0 == y1 ? 0 : (y & 1 ? 1 : 3); // quarters of the lower row
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::max(0, (x - 1) / 2), x1 = std::min(m.width - 1, (x + 1) / 2);
            const int wx = x0 == x1 ? 0 : (x & 1 ? 1 : 3);
            const int top = m.at(x0, y0) * (4 - wx) + m.at(x1, y0) * wx;
            const int bottom = m.at(x0, y1) * (4 - wx) + m.at(x1, y1) * wx;
            out.coverage[size_t(y) * size_t(out.width) + size_t(x)] =
                uint8_t((top * (4 - wy) + bottom * wy + 8) / 16);
        }
    }
    return out;
}

} // namespace

// Grown by `radius` pixels all round: the union of copies moved around a circle (two for a wide
// edge), close enough to a true disc for letters and icons whose strokes are wider than that.
Mask Dilated(const Mask& m, float radius) {
    if (m.empty() || radius <= 0) return m;
    // `stamp` checks no bounds, so the margin must hold the largest offset: radius 2.2 gives a
    // margin of 4 and offsets up to 2.
    const int pad = int(std::ceil(radius)) + 1;
    Mask out = Padded(m, pad);
    auto stamp = [&](int ox, int oy) {
        for (int y = 0; y < m.height; ++y) {
            const uint8_t* src = m.coverage.data() + size_t(y) * size_t(m.width);
            uint8_t* dst = out.coverage.data() + size_t(y + pad + oy) * size_t(out.width) + size_t(pad + ox);
            for (int x = 0; x < m.width; ++x)
                dst[x] = std::max(dst[x], src[x]);
        }
    };
    stamp(0, 0);
    for (float r : {radius, radius * 0.5f}) {
        // Radius 3 also stamps a ring at 1.5 to fill in the middle; at radius 2 the inner ring
        // would be 1 and is skipped.
        if (r < 1.2f) break;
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
    // Each of the two rounds spreads coverage by r, hence the margin of 2r: radius 4 gives r = 2,
    // a box 5 wide and a margin of 4.
    const int r = std::max(1, Round(radius / 2));
    if (m.empty()) return m;
    const int pad = 2 * r;
    Mask out = Padded(m, pad);
    const int w = out.width, h = out.height;
    const float k = 1.0f / float(2 * r + 1);
    std::vector<float> a(size_t(w) * size_t(h), 0), b(a.size()), sum(static_cast<size_t>(w));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            a[size_t(y + pad) * size_t(w) + size_t(x + pad)] = float(m.at(x, y));
    // A running total makes the cost independent of the radius. With r = 2 it starts with pixels 0
    // and 1, adds pixel 2 at x = 0 and first drops pixel 0 at x = 3. It rereads src behind x, so
    // src and dst must be different buffers.
    auto across = [&](const std::vector<float>& src, std::vector<float>& dst) {
        for (int y = 0; y < h; ++y) {
            const float* s = src.data() + size_t(y) * size_t(w);
            float* d = dst.data() + size_t(y) * size_t(w);
            float total = 0;
            for (int j = 0; j < std::min(r, w); ++j)
                total += s[j];
            for (int x = 0; x < w; ++x) {
                if (x + r < w) total += s[x + r];
                if (x - r - 1 >= 0) total -= s[x - r - 1];
                d[x] = total * k;
            }
        }
    };
    auto down = [&](const std::vector<float>& src, std::vector<float>& dst) {
        // `sum` holds a running total for each column and is reused by the second round, so it
        // must be cleared.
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
    for (int i = 0; i < 2; ++i) {
        across(a, b);
        down(b, a);
    }
    // Each round ends with its result back in `a`. Adding 0.5 rounds, and the clamp absorbs any
    // small drift in the running totals.
    for (size_t i = 0; i < a.size(); ++i)
        out.coverage[i] = uint8_t(std::clamp(a[i] + 0.5f, 0.0f, 255.0f));
    return out;
}

// A soft shadow of `shape`, dropped by `drop` units. Drawn at half density: a shadow this soft
// loses nothing by it, and costs a quarter.
void DropShadow(Canvas& c, const Path& shape, float drop, float soft, float alpha) {
    const float half = c.s / 2;
    // Odd sizes round up so the last column and row are covered. The blur uses the same half
    // density, so it is still `soft` units once enlarged.
    Mask m = Raster::Fill(shape, Raster::Xform::Scale(half), (c.p.width + 1) / 2, (c.p.height + 1) / 2);
    c.Fill(Enlarged(Blurred(m, soft * half)), Color{0.04f, 0.02f, 0.02f, alpha}, 0, drop);
}

Mask Word(const char* text, const char* font, float cap, float maxWidth) {
    engine::TextStyle style;
    style.font = font;
    style.bold = true;
    style.wrap = style.richText = false;
    const int chars = int(std::strlen(text)) + 2;
    auto render = [&](int size) {
        style.size = std::max(4, size);
        Mask m =
            Raster::FromAlpha(engine::TextRenderer::Render(text, style, style.size * chars, style.size * 2));
        m.x = m.y = 0;
        return m;
    };
    const int size = Round(cap / 0.72f);
    Mask m = render(size);
    // Leaves before the divisions below, which need a width and height above zero.
    if (m.empty()) return m;
    // Fonts differ in cap height and may be stood in for, so a first try well off is corrected by
    // its ink; every size tried opens the font again.
    const float k = std::min(cap / float(m.height), maxWidth / float(m.width));
    // The smaller ratio wins, so both limits count: 48 wanted from 50 tall is 0.96, 380 allowed
    // from 500 wide is 0.76, and size 67 becomes 51.
    if (std::fabs(k - 1) > 0.04f) m = render(Round(float(size) * k));
    return m;
}

void Lettering(Canvas& c, const Mask& word, Vec2 centre, const Letters& k) {
    if (word.empty()) return;
    const int ox = Round(centre.x * c.s - float(word.width) / 2);
    const int oy = Round(centre.y * c.s - float(word.height) / 2);
    const Mask placed = Raster::Moved(word, ox, oy);
    const Mask outline = Dilated(placed, k.outlineWidth * c.s);
    c.Fill(Blurred(outline, 3 * c.s), Color{0, 0, 0, 0.5f}, 0, k.shadowDrop);
    c.Fill(outline, k.outline);
    // The close stops at 0.5 and 0.53 make a sharp break across the middle of the letters, like a
    // horizon reflected in metal.
    const Gradient face{
        {0.0f, k.top}, {0.5f, k.middle}, {0.53f, Raster::Shade(k.middle, 0.86f)}, {1.0f, k.bottom}};
    const float top = float(oy), height = float(std::max(1, word.height));
    Raster::PaintWith(c.p, placed, [&](int, int y) { return face((float(y) + 0.5f - top) / height); });
}

// Since y grows downward, -kPi / 2 puts the first tip at the top; `turn` is in radians. Five
// points step 36 degrees from tip to notch.
Path& Star(Path& p, Vec2 c, float outer, float inner, int points, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 2 * points; ++i) {
        float a = turn - kPi / 2 + float(i) * kPi / float(points);
        float r = i % 2 ? inner : outer;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return p.Polygon(pts);
}

Path Sparkle(Vec2 c, float r) {
    Path p;
    return Star(p, c, r, r * 0.22f, 4);
}

Path Ribbon::Ends() const {
    // On the badge's ribbon the left end runs from x 76 out to 8, with its notch cut in to 24.
    const float x0 = band.x, x1 = band.x + band.width, y0 = band.y + drop, y1 = band.y + band.height + drop;
    const float mid = (y0 + y1) / 2;
    Path p;
    p.Polygon(
        {{x0 + tuck, y0}, {x0 - reach, y0}, {x0 - reach + notch, mid}, {x0 - reach, y1}, {x0 + tuck, y1}});
    p.Polygon(
        {{x1 - tuck, y0}, {x1 + reach, y0}, {x1 + reach - notch, mid}, {x1 + reach, y1}, {x1 - tuck, y1}});
    return p;
}

// The folds can be left out because they lie within the ends.
Path Ribbon::Silhouette() const {
    Path p = Ends();
    p.Rectangle(band);
    return p;
}

void Ribbon::Draw(Canvas& c, const RibbonColours& k) const {
    const float x0 = band.x, x1 = band.x + band.width, yb = band.y + band.height;
    const float top = band.y, h = band.height;
    const Gradient ends{{0.0f, k.dark}, {1.0f, Raster::Shade(k.dark, 0.7f)}};
    c.Shade(Ends(), [&](Vec2 u) { return ends((u.y - top - drop) / h); });
    Path folds;
    // The band hides the tucked part of each end except the lowest `drop` units, where this
    // triangle shows the cloth turning under.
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

} // namespace score_art
