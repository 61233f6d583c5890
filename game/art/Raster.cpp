/*
 * Turns vector outlines into coverage masks and blends those onto pictures. A Path only records
 * operations and points; Flatten maps them to pixels, breaks curves into chords and gives solids
 * and holes opposite directions. Fill then feeds the resulting edges to an Accumulator, which sums
 * signed areas, so the directions must be settled before the first edge goes in. The finished Mask
 * can be moved, clipped, squeezed or turned without going back to the outline, and painting blends
 * it pixel by pixel. The colour, noise and hash helpers at the end keep no state.
 */
#include "game/art/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using engine::Color;
using engine::PixelBuffer;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kKappa = 0.5522847f; // cubic control distance for a quarter circle

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Enough chords that a curve stays within a small fraction of a pixel of itself.
int Steps(float controlLength) {
    // One chord per three pixels of control polygon: 30 pixels give 10 chords. Tiny curves still
    // get 2, and anything beyond 192 pixels stays at 64.
    return std::clamp(int(std::ceil(controlLength / 3.0f)), 2, 64);
}

// Shoelace sum, with the last point joined to the first. As y runs down, a positive result means
// clockwise on screen: (0,0), (1,0), (1,1), (0,1) gives +1.
float SignedArea(const std::vector<Vec2>& c) {
    float area = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        Vec2 p = c[i], q = c[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

// Exact-area coverage: every edge adds its signed area to the cells it crosses and to the
// cell right of them; a running sum along each row then gives the coverage of every pixel.
class Accumulator {
public:
    // Two spare cells per row, because an edge clamped to x = w writes to cells w and w + 1.
    // Resolve doesn't read them, but without them the write would land in the next row.
    Accumulator(int w, int h) : w_(w), h_(h), stride_(w + 2), cells_(size_t(stride_) * size_t(h), 0.0f) {}

    // Clips to 0..w across: ink left of the box still covers the whole row, ink right of it none.
    void Edge(Vec2 p, Vec2 q) {
        // Parameters along the edge where it must be split: the start, up to two crossings of the
        // side borders, and the end. With w = 10, an edge from x = -5 to 15 is cut at 0.25 and
        // 0.75.
        float cuts[4] = {0, 1, 1, 1};
        int n = 1;
        if (p.x != q.x)
            for (float bx : {0.0f, float(w_)}) {
                float t = (bx - p.x) / (q.x - p.x);
                if (t > 0 && t < 1) cuts[n++] = t;
            }
        cuts[n] = 1;
        // Crossings are found left border first, so an edge running leftwards has them in the
        // wrong order.
        if (n == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
        // Clamping x turns a piece outside the box into a vertical line on its border, which keeps
        // its height and so its effect on the running sum. This is right only because the edge was
        // cut at the borders first; clamping the end points of a whole edge would change its slope
        // inside the box.
        auto at = [&](float t) {
            return Vec2{std::clamp(p.x + (q.x - p.x) * t, 0.0f, float(w_)), p.y + (q.y - p.y) * t};
        };
        for (int i = 0; i < n; ++i)
            Line(at(cuts[i]), at(cuts[i + 1]));
    }

    void Resolve(std::vector<uint8_t>& out) const {
        out.resize(size_t(w_) * size_t(h_));
        for (int y = 0; y < h_; ++y) {
            const float* row = cells_.data() + size_t(y) * size_t(stride_);
            uint8_t* dst = out.data() + size_t(y) * size_t(w_);
            float sum = 0;
            for (int x = 0; x < w_; ++x) {
                sum += row[x];
                // The sum counts layers: a solid adds one and a hole takes one away. The cap at 1
                // makes overlapping solids a union, and the absolute value makes the result
                // independent of which direction counts as positive.
                float c = std::min(1.0f, std::fabs(sum));
                dst[x] = uint8_t(c * 255.0f + 0.5f);
            }
        }
    }

private:
    void Line(Vec2 p0, Vec2 p1) {
        // A level edge covers no height, so it adds nothing, and the slope below would divide by
        // zero.
        if (p0.y == p1.y) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        float x = p0.x;
        // Slides the start down the slope to row 0, since rows above the box are skipped and x
        // must match the first row visited.
        if (p0.y < 0) x = std::clamp(x - p0.y * dxdy, 0.0f, float(w_));
        int yStart = std::max(0, int(std::floor(p0.y)));
        int yEnd = std::min(h_, int(std::ceil(p1.y)));
        for (int y = yStart; y < yEnd; ++y) {
            float* row = cells_.data() + size_t(y) * size_t(stride_);
            // Height of the edge inside this row, at most 1. Its signed form d is what the row's
            // cells must add up to, so that pixels right of the edge see the full step.
            float dy = std::min(float(y + 1), p1.y) - std::max(float(y), p0.y);
            float xNext = std::clamp(x + dxdy * dy, 0.0f, float(w_));
            float d = dy * dir;
            float x0 = std::min(x, xNext), x1 = std::max(x, xNext);
            float x0Floor = std::floor(x0), x1Ceil = std::ceil(x1);
            int x0i = int(x0Floor), x1i = int(x1Ceil);
            // The edge stays within one pixel column here. A vertical edge at x = 2.25 through a
            // full row puts 0.75 in cell 2 and 0.25 in cell 3, so pixel 2 is three quarters
            // covered and later ones fully.
            if (x1i <= x0i + 1) {
                float xmf = 0.5f * (x + xNext) - x0Floor;
                row[x0i] += d - d * xmf;
                row[x0i + 1] += d * xmf;
            } else {
                // The edge crosses several columns, so each cell gets the increase in covered area
                // over the cell before it. From x = 0.5 to 2.5 over a full row, the cells get
                // 0.0625, 0.4375, 0.4375 and 0.0625, giving running sums of 0.0625, 0.5, 0.9375
                // and 1.
                float s = 1.0f / (x1 - x0);
                float x0f = x0 - x0Floor;
                float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
                float x1f = x1 - x1Ceil + 1;
                float am = 0.5f * s * x1f * x1f;
                row[x0i] += d * a0;
                if (x1i == x0i + 2) {
                    row[x0i + 1] += d * (1 - a0 - am);
                } else {
                    float a1 = s * (1.5f - x0f);
                    row[x0i + 1] += d * (a1 - a0);
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi)
                        row[xi] += d * s;
                    float a2 = a1 + float(x1i - x0i - 3) * s;
                    row[x1i - 1] += d * (1 - a2 - am);
                }
                row[x1i] += d * am;
            }
            x = xNext;
        }
    }

    int w_, h_, stride_;
    std::vector<float> cells_;
};

// Bytes are taken in memory order, with alpha at index 3; Repack is the exact inverse.
void Unpack(uint32_t v, uint8_t out[4]) {
    std::memcpy(out, &v, 4);
}

uint32_t Repack(const uint8_t in[4]) {
    uint32_t v;
    std::memcpy(&v, in, 4);
    return v;
}

uint8_t Byte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

// ---- Xform

Raster::Xform Raster::Xform::Scale(float s, Vec2 offset) {
    return Scale(s, s, offset);
}

Raster::Xform Raster::Xform::Scale(float sx, float sy, Vec2 offset) {
    return {sx, 0, 0, sy, offset.x, offset.y};
}

// Order matters: doubling and then shifting by 5 sends x = 3 to 11, while shifting first sends it
// to 16.
Raster::Xform Raster::Xform::Then(const Xform& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,          n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

// ---- Path

Raster::Path& Raster::Path::MoveTo(Vec2 p, bool hole) {
    // Flatten reads points_ with a running index, so each operation must push exactly the points
    // it takes: one for a move or line, two for a quad, three for a cubic, none for a close.
    ops_.push_back(hole ? Op::MoveHole : Op::Move);
    points_.push_back(p);
    return *this;
}

Raster::Path& Raster::Path::LineTo(Vec2 p) {
    ops_.push_back(Op::Line);
    points_.push_back(p);
    return *this;
}

Raster::Path& Raster::Path::QuadTo(Vec2 control, Vec2 p) {
    ops_.push_back(Op::Quad);
    points_.push_back(control);
    points_.push_back(p);
    return *this;
}

Raster::Path& Raster::Path::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
    ops_.push_back(Op::Cubic);
    points_.push_back(c1);
    points_.push_back(c2);
    points_.push_back(p);
    return *this;
}

Raster::Path& Raster::Path::Close() {
    ops_.push_back(Op::Close);
    return *this;
}

Raster::Path& Raster::Path::Polygon(std::initializer_list<Vec2> points, bool hole) {
    return Polygon(std::vector<Vec2>(points), hole);
}

Raster::Path& Raster::Path::Polygon(const std::vector<Vec2>& points, bool hole) {
    // Fewer than three points enclose no area, so nothing is recorded.
    if (points.size() < 3) return *this;
    MoveTo(points[0], hole);
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(points[i]);
    return Close();
}

Raster::Path& Raster::Path::Circle(Vec2 c, float r, bool hole) {
    return Ellipse(c, r, r, hole);
}

// Four cubic quarters, starting at the right-hand end and going through the largest y first. The
// last one ends exactly on the start, so the closing edge has no length.
Raster::Path& Raster::Path::Ellipse(Vec2 c, float rx, float ry, bool hole) {
    float kx = rx * kKappa, ky = ry * kKappa;
    MoveTo({c.x + rx, c.y}, hole);
    CubicTo({c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry});
    CubicTo({c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y});
    CubicTo({c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry});
    CubicTo({c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y});
    return Close();
}

Raster::Path& Raster::Path::Rectangle(Rect r, bool hole) {
    return Polygon({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}},
                   hole);
}

Raster::Path& Raster::Path::RoundRect(Rect r, float radius, bool hole) {
    // At most half the shorter side, or opposite corners would overlap: a 40 by 20 box asked for
    // radius 15 gets 10. k is the distance from a corner of the box to the nearby control points,
    // about 4.48 for radius 10.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0) return Rectangle(r, hole);
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height, k = radius * (1 - kKappa);
    MoveTo({x0 + radius, y0}, hole);
    LineTo({x1 - radius, y0});
    CubicTo({x1 - k, y0}, {x1, y0 + k}, {x1, y0 + radius});
    LineTo({x1, y1 - radius});
    CubicTo({x1, y1 - k}, {x1 - k, y1}, {x1 - radius, y1});
    LineTo({x0 + radius, y1});
    CubicTo({x0 + k, y1}, {x0, y1 - k}, {x0, y1 - radius});
    LineTo({x0, y0 + radius});
    CubicTo({x0, y0 + k}, {x0 + k, y0}, {x0 + radius, y0});
    return Close();
}

Raster::Path& Raster::Path::Frame(Rect outer, float radius, float width) {
    RoundRect(outer, radius);
    // Taking the width off the radius as well keeps the corner arcs concentric, so the band is
    // equally thick all round. An outer box of 100 by 60 with radius 12 and width 4 gets a hole of
    // 92 by 52 with radius 8. If no inner box is left, the shape stays solid.
    Rect inner{outer.x + width, outer.y + width, outer.width - 2 * width, outer.height - 2 * width};
    if (inner.width > 0 && inner.height > 0) RoundRect(inner, std::max(0.0f, radius - width), true);
    return *this;
}

Raster::Path& Raster::Path::Ring(Vec2 c, float r, float width) {
    Circle(c, r + width * 0.5f);
    // A stroke reaching the centre leaves no room for a hole, so the ring becomes a full disc.
    if (r > width * 0.5f) Circle(c, r - width * 0.5f, true);
    return *this;
}

Raster::Path& Raster::Path::Segment(Vec2 a, Vec2 b, float width) {
    float len = Distance(a, b);
    // Coinciding ends give no direction to build the sides from, so nothing is drawn.
    if (len <= 0) return *this;
    Vec2 n{-(b.y - a.y) / len * width * 0.5f, (b.x - a.x) / len * width * 0.5f};
    return Polygon({a + n, b + n, b - n, a - n});
}

// Points are transformed before curves are split, so the number of chords follows the size in
// pixels and not in drawing units.
std::vector<std::vector<Vec2>> Raster::Path::Flatten(const Xform& x) const {
    std::vector<std::vector<Vec2>> out;
    std::vector<bool> holes;
    Vec2 pen{};
    size_t k = 0;
    auto current = [&]() -> std::vector<Vec2>& {
        if (out.empty()) {
            out.push_back({pen});
            holes.push_back(false);
        }
        return out.back();
    };
    for (Op op : ops_) {
        switch (op) {
        case Op::Move:
        case Op::MoveHole:
            pen = x(points_[k++]);
            out.push_back({pen});
            holes.push_back(op == Op::MoveHole);
            break;
        case Op::Line:
            pen = x(points_[k++]);
            current().push_back(pen);
            break;
        case Op::Quad: {
            Vec2 c = x(points_[k]), p = x(points_[k + 1]);
            k += 2;
            int n = Steps(Distance(pen, c) + Distance(c, p));
            auto& contour = current();
            for (int i = 1; i <= n; ++i) {
                float t = float(i) / float(n), u = 1 - t;
                contour.push_back(pen * (u * u) + c * (2 * u * t) + p * (t * t));
            }
            pen = p;
            break;
        }
        case Op::Cubic: {
            Vec2 c1 = x(points_[k]), c2 = x(points_[k + 1]), p = x(points_[k + 2]);
            k += 3;
            int n = Steps(Distance(pen, c1) + Distance(c1, c2) + Distance(c2, p));
            auto& contour = current();
            for (int i = 1; i <= n; ++i) {
                float t = float(i) / float(n), u = 1 - t;
                contour.push_back(pen * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                                  p * (t * t * t));
            }
            pen = p;
            break;
        }
        case Op::Close:
            // Adds no point, since Fill joins the last point to the first itself; only the pen
            // returns to the start. The next contour needs its own MoveTo, or its points are
            // appended to this one.
            if (!out.empty()) pen = out.back().front();
            break;
        }
    }
    for (size_t i = 0; i < out.size(); ++i) {
        float area = SignedArea(out[i]);
        // Solids end up with positive area and holes with negative. Doing this after the transform
        // also covers maps that mirror the shape.
        if ((area < 0) != bool(holes[i])) std::reverse(out[i].begin(), out[i].end());
    }
    return out;
}

// ---- Filling and masks

Raster::Mask Raster::Fill(const Path& path, const Xform& x, int clipWidth, int clipHeight) {
    auto contours = path.Flatten(x);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& c : contours)
        for (Vec2 p : c) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    Mask m;
    if (contours.empty()) return m;
    // The mask holds just the outline's bounding box cut to the clip area. Edges may still reach
    // outside it; the Accumulator deals with those, so contours need no clipping here.
    int x0 = std::max(0, int(std::floor(minX))), y0 = std::max(0, int(std::floor(minY)));
    int x1 = std::min(clipWidth, int(std::ceil(maxX))), y1 = std::min(clipHeight, int(std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0) return m;
    m.x = x0, m.y = y0, m.width = x1 - x0, m.height = y1 - y0;
    Accumulator acc(m.width, m.height);
    Vec2 origin{float(x0), float(y0)};
    for (const auto& c : contours)
        for (size_t i = 0, n = c.size(); n > 1 && i < n; ++i)
            acc.Edge(c[i] - origin, c[(i + 1) % n] - origin);
    acc.Resolve(m.coverage);
    return m;
}

Raster::Stamp Raster::MakeStamp(const Path& shape, float extent, float pixelsPerUnit) {
    // Half the side of a square scratch picture with the shape's origin at its centre, plus two
    // pixels of margin. Extent 3 at 4.5 pixels per unit gives 16, a 32-pixel square. Ink beyond
    // that square is cut off.
    int r = int(std::ceil(extent * pixelsPerUnit)) + 2;
    Stamp s;
    s.upright = Fill(shape, Xform::Scale(pixelsPerUnit, {float(r), float(r)}), 2 * r, 2 * r);
    // Must come before upright is moved, because the rotation expects a box in scratch picture
    // coordinates.
    s.flipped = Moved(Rotated180(s.upright, 2 * r, 2 * r), -r, -r);
    s.upright = Moved(std::move(s.upright), -r, -r);
    return s;
}

Raster::Mask Raster::Rotated180(const Mask& m, int pictureWidth, int pictureHeight) {
    Mask r = m;
    r.x = pictureWidth - (m.x + m.width);
    r.y = pictureHeight - (m.y + m.height);
    // Reversing the whole row-major array flips rows and columns at once. The box moves to match:
    // x = 3 with width 5 in a 32-pixel picture becomes x = 24.
    std::reverse(r.coverage.begin(), r.coverage.end());
    return r;
}

Raster::Mask Raster::Moved(Mask m, int dx, int dy) {
    m.x += dx;
    m.y += dy;
    return m;
}

Raster::Mask Raster::Clip(Mask m, const Mask& keep) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            int kx = m.x + x - keep.x, ky = m.y + y - keep.y;
            uint8_t& c = m.coverage[size_t(y) * size_t(m.width) + size_t(x)];
            // Outside keep's box counts as no coverage. The result keeps m's own box even where it
            // is now blank.
            int k = kx >= 0 && ky >= 0 && kx < keep.width && ky < keep.height ? keep.at(kx, ky) : 0;
            c = uint8_t((c * k + 127) / 255);
        }
    return m;
}

Raster::Mask Raster::Squeezed(const Mask& m, int width) {
    if (width >= m.width || width <= 0) return m;
    Mask s;
    s.x = m.x, s.y = m.y, s.width = width, s.height = m.height;
    s.coverage.assign(size_t(width) * size_t(m.height), 0);
    float step = float(m.width) / float(width);
    for (int x = 0; x < width; ++x) {
        // Each new column averages the span of old columns it replaces, weighted by overlap. Going
        // from 10 to 4 columns, column 1 spans 2.5 to 5: half of old column 2 and all of 3 and 4.
        float from = float(x) * step, to = from + step;
        for (int y = 0; y < m.height; ++y) {
            float sum = 0;
            for (int sx = int(from); sx < m.width && float(sx) < to; ++sx) {
                float overlap = std::min(to, float(sx + 1)) - std::max(from, float(sx));
                sum += overlap * float(m.at(sx, y));
            }
            s.coverage[size_t(y) * size_t(width) + size_t(x)] = uint8_t(std::min(255.0f, sum / step + 0.5f));
        }
    }
    return s;
}

Raster::Mask Raster::FromAlpha(const PixelBuffer& p) {
    int minX = p.width, minY = p.height, maxX = -1, maxY = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) >> 24) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    Mask m;
    if (maxX < 0) return m;
    m.x = minX, m.y = minY, m.width = maxX - minX + 1, m.height = maxY - minY + 1;
    m.coverage.resize(size_t(m.width) * size_t(m.height));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            uint8_t px[4];
            Unpack(p.at(minX + x, minY + y), px);
            m.coverage[size_t(y) * size_t(m.width) + size_t(x)] = px[3];
        }
    return m;
}

// ---- Compositing

void Raster::Paint(PixelBuffer& dst, const Mask& m, Color c, int dx, int dy) {
    uint32_t colour = c.packed();
    auto solid = [colour](int, int) { return colour; };
    PaintWith(dst, m, solid, dx, dy);
}

void Raster::Place(PixelBuffer& dst, const Stamp& s, Vec2 centre, bool flipped, Color c) {
    // Rounded to whole pixels, because the stamp's coverage was worked out for one fixed
    // alignment.
    Paint(dst, flipped ? s.flipped : s.upright, c, int(std::lround(centre.x)), int(std::lround(centre.y)));
}

void Raster::Draw(PixelBuffer& dst, const PixelBuffer& src, int x0, int y0) {
    // Starting at -y0 skips source rows above the target; columns work the same way, so src may
    // hang over any side.
    for (int y = std::max(0, -y0); y < src.height && y0 + y < dst.height; ++y)
        for (int x = std::max(0, -x0); x < src.width && x0 + x < dst.width; ++x)
            Blend(dst.at(x0 + x, y0 + y), src.at(x, y), 255);
}

// ---- Procedural helpers

uint32_t Raster::Pack(float r, float g, float b, float a) {
    uint8_t px[4] = {Byte(r), Byte(g), Byte(b), Byte(a)};
    return Repack(px);
}

uint32_t Raster::Mix(uint32_t p, uint32_t q, float t) {
    uint8_t a[4], b[4];
    Unpack(p, a);
    Unpack(q, b);
    t = std::clamp(t, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        a[i] = uint8_t(float(a[i]) + (float(b[i]) - float(a[i])) * t + 0.5f);
    return Repack(a);
}

Color Raster::Shade(Color c, float f) {
    // Up to 1 the factor scales towards black; above it, the excess blends towards white, reached
    // at 2. A channel of 0.4 with factor 1.5 becomes 0.7. Alpha is kept.
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(1.0f, f - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

float Raster::Noise(float x, float y, uint32_t seed) {
    auto hash = [seed](int ix, int iy) {
        uint32_t h = uint32_t(ix) * 0x8da6b343u ^ uint32_t(iy) * 0xd8163841u ^ seed * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return float(h & 0xffffff) / float(0xffffff);
    };
    // Rounding down, not towards zero, keeps tx and ty within 0..1 for negative input: -0.25 lies
    // in cell -1 at 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    // The eased weights have zero slope at both ends, so neighbouring cells join without visible
    // creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float top = hash(ix, iy) + (hash(ix + 1, iy) - hash(ix, iy)) * tx;
    float bottom = hash(ix, iy + 1) + (hash(ix + 1, iy + 1) - hash(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

float Raster::Smooth(float e0, float e1, float v) {
    // The edges must differ, as their gap is the divisor. Giving the larger one first makes a
    // falling ramp.
    float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

int Raster::Pixels(float units, float pixelsPerUnit) {
    return std::max(1, int(std::lround(units * pixelsPerUnit)));
}

namespace art {
engine::Color Hex(uint32_t rgb, float a) {
    // Bits above the low 24 are ignored, so opacity comes only from a.
    engine::Color c = engine::Color::Rgba8(int(rgb >> 16) & 255, int(rgb >> 8) & 255, int(rgb) & 255);
    c.a = a;
    return c;
}

engine::Color Lerp(engine::Color p, engine::Color q, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// Each step can be undone, so different inputs never collide; 0 maps to 0.
uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    v ^= v >> 16;
    return v;
}

float Unit(uint32_t v) {
    // Both 0 and 1 can occur, so an index made by multiplying with a count can equal that count.
    return float(Hash(v) & 0xffff) / 65535.0f;
}
} // namespace art
