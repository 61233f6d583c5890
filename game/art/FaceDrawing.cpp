/*
 * Turns outlines given as a few points into shapes, and shapes into coverage masks on a round
 * picture. Points usually pass through Spline, become a Path in Blob or Stroke, and are rasterized
 * by Painter::Cover, whose mask the painter then fills or shades. Coordinates are drawing units
 * until Cover applies the painter's transform; Units goes the other way for shading. The painter
 * keeps the pixels, the transform and the disc mask that cuts its shapes, while the other
 * functions hold no state.
 */
#include "game/art/FaceDrawing.h"

#include <algorithm>
#include <cmath>

namespace face_art {

// The offset keeps the point `about` in place: a coordinate u lands on s * (about + zoom * (u -
// about)), so with zoom 2 about 50, unit 50 stays and unit 60 moves to where 70 would be. The
// transform reads s_, which must therefore stay declared before toPixels_.
Painter::Painter(int pixels, float zoom, Vec2 about)
    : p_(pixels, pixels, 0), s_(float(pixels) / kSize), zoom_(zoom), about_(about),
      toPixels_(Raster::Xform::Scale(s_ * zoom, about * (s_ * (1 - zoom)))) {
    Path disc;
    disc.Circle({kMid, kMid}, kMid);
    disc_ = Raster::Fill(disc, Raster::Xform::Scale(s_), pixels, pixels);
}

// The inverse of toPixels_, taken at the pixel's centre. For 200 pixels without zoom, pixel 0
// gives 0.25 units and pixel 99 gives 49.75. The zoom must not be zero.
Vec2 Painter::Units(int x, int y) const {
    const Vec2 at{(float(x) + 0.5f) / s_, (float(y) + 0.5f) / s_};
    return (at - about_ * (1 - zoom_)) * (1 / zoom_);
}

Mask Painter::Cover(const Path& path) const {
    return Raster::Clip(Raster::Fill(path, toPixels_, p_.width, p_.height), disc_);
}

// Blurring spreads coverage past the rim, so the result is cut to the disc again.
Mask Painter::Soft(const Mask& m, float units) const {
    return Raster::Clip(score_art::Blurred(m, units * scale()), disc_);
}

Mask Minus(Mask m, const Mask& cut) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            // The masks may have different origins, so the pixel is translated from one to the
            // other. Outside the rectangle of `cut` nothing is taken away.
            int kx = m.x + x - cut.x, ky = m.y + y - cut.y;
            if (kx < 0 || ky < 0 || kx >= cut.width || ky >= cut.height) continue;
            uint8_t& c = m.coverage[size_t(y) * size_t(m.width) + size_t(x)];
            // Adding 127 rounds to the nearest value: 200 under a cut of 55 gives 157, where plain
            // division would give 156.
            c = uint8_t((c * (255 - cut.at(kx, ky)) + 127) / 255);
        }
    return m;
}

Mask Moved(const Mask& m, Vec2 units, float s) {
    return Raster::Moved(m, int(std::lround(units.x * s)), int(std::lround(units.y * s)));
}

namespace {

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// One segment from p1 to p2 of a centripetal Catmull-Rom curve, which never loops or overshoots
// at points close together; appends its points after p1.
void Segment(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, std::vector<Vec2>& out) {
    // The floor keeps neighbouring knots apart when two points coincide; the interpolation below
    // divides by their differences.
    auto knot = [](float t, Vec2 a, Vec2 b) { return t + std::max(1e-3f, std::sqrt(Distance(a, b))); };
    const float t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
    const int steps = std::clamp(int(std::ceil(Distance(p1, p2) * 1.5f)), 2, 48);
    for (int k = 1; k <= steps; ++k) {
        const float t = t1 + (t2 - t1) * float(k) / float(steps);
        Vec2 a1 = Lerp(p0, p1, (t - t0) / (t1 - t0)), a2 = Lerp(p1, p2, (t - t1) / (t2 - t1)),
             a3 = Lerp(p2, p3, (t - t2) / (t3 - t2));
        Vec2 b1 = Lerp(a1, a2, (t - t0) / (t2 - t0)), b2 = Lerp(a2, a3, (t - t1) / (t3 - t1));
        out.push_back(Lerp(b1, b2, (t - t1) / (t2 - t1)));
    }
}

} // namespace

std::vector<Vec2> Spline(const std::vector<Vec2>& p, bool closed) {
    const size_t n = p.size();
    if (n < 3) return p;
    std::vector<Vec2> out{p[0]};
    auto at = [&](long i) -> Vec2 {
        if (closed) return p[size_t((i % long(n) + long(n)) % long(n))];
        // An open curve has no neighbour beyond its ends, so one is made by reflecting the second
        // point through the first, and likewise at the far end.
        if (i < 0) return p[0] * 2.0f - p[1];
        if (i >= long(n)) return p[n - 1] * 2.0f - p[n - 2];
        return p[size_t(i)];
    };
    const long segments = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segments; ++i)
        Segment(at(i - 1), at(i), at(i + 1), at(i + 2), out);
    if (closed) out.pop_back(); // the first point again
    return out;
}

Vec2 Mirror(Vec2 p) {
    return {kSize - p.x, p.y};
}

std::vector<Vec2> Mirror(std::vector<Vec2> points) {
    for (Vec2& q : points)
        q = Mirror(q);
    return points;
}

// Walks back up the half and adds mirrored points, skipping those on the middle line so they are
// not doubled: (50,0), (80,40), (50,90) gains just (20,40).
std::vector<Vec2> Symmetric(const std::vector<Vec2>& right) {
    std::vector<Vec2> loop = right;
    for (size_t k = right.size(); k-- > 0;) {
        const bool onTheMiddle = std::fabs(right[k].x - kMid) < 1e-3f;
        if (!onTheMiddle) loop.push_back(Mirror(right[k]));
    }
    return loop;
}

Path Blob(const std::vector<Vec2>& through) {
    Path p;
    p.Polygon(Spline(through, true));
    return p;
}

Path SymmetricBlob(const std::vector<Vec2>& right) {
    return Blob(Symmetric(right));
}

// Measures the smoothed line, then sets a point half the local width to either side of it and
// joins the two sides into one loop. Widths of 0.6, 2 and 0.6 give 1.3 a quarter of the way along.
// Fewer than two points give an empty path.
Path Stroke(const std::vector<Vec2>& through, float start, float middle, float end) {
    std::vector<Vec2> line = Spline(through, false);
    Path p;
    if (line.size() < 2) return p;
    std::vector<float> along{0};
    for (size_t k = 1; k < line.size(); ++k)
        along.push_back(along.back() + Distance(line[k - 1], line[k]));
    const float total = std::max(1e-3f, along.back());
    std::vector<Vec2> left, right;
    for (size_t k = 0; k < line.size(); ++k) {
        Vec2 d = line[std::min(k + 1, line.size() - 1)] - line[k > 0 ? k - 1 : 0];
        const float len = std::max(1e-4f, std::hypot(d.x, d.y));
        const float t = along[k] / total;
        const float w =
            t < 0.5f ? start + (middle - start) * t * 2 : middle + (end - middle) * (t - 0.5f) * 2;
        const Vec2 n{-d.y / len * w * 0.5f, d.x / len * w * 0.5f};
        left.push_back(line[k] + n);
        right.push_back(line[k] - n);
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    p.Polygon(left);
    return p;
}

Path Circle(Vec2 c, float r) {
    Path p;
    p.Circle(c, r);
    return p;
}

Path Ellipse(Vec2 c, float rx, float ry) {
    Path p;
    p.Ellipse(c, rx, ry);
    return p;
}

Path Turned(Vec2 c, float rx, float ry, float turn) {
    std::vector<Vec2> points;
    const float cs = std::cos(turn), sn = std::sin(turn);
    for (int k = 0; k < 28; ++k) {
        const float a = float(k) * 2 * score_art::kPi / 28;
        const float x = rx * std::cos(a), y = ry * std::sin(a);
        points.push_back({c.x + x * cs - y * sn, c.y + x * sn + y * cs});
    }
    return Polyline(points);
}

Path Polyline(const std::vector<Vec2>& loop) {
    Path p;
    p.Polygon(loop);
    return p;
}

float Distance(Color p, Color q) {
    return std::sqrt((p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b));
}

float Chance(uint32_t seed, uint32_t salt) {
    return art::Unit(art::Hash(seed * 0x85ebca6bu ^ salt));
}

} // namespace face_art
