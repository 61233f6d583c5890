/*
 * Does the longer arithmetic for rotations, colour packing and affine maps. Products of
 * quaternions and of maps both apply the right operand first, so a parent's map goes on the left
 * of its child's. Rotations are expected to have unit length.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v without building a matrix. For 90 degrees about z and v = (1, 0, 0), t is (0, 1.414,
// 0), v + t * w is (1, 1, 0), and the last cross product adds (-1, 0, 0), giving (0, 1, 0).
Vec3 operator*(Quat q, Vec3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v)
    Vec3 u{q.x, q.y, q.z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    float len = axis.length();
    if (len == 0) return {};
    // Dividing by the length lets the axis have any length but zero, which gave the identity
    // above.
    float half = deg * kDegToRad * 0.5f, s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // Below a theta of about 1.8 degrees the sine nears zero and the division would lose
    // precision, so plain linear weights are used. This also keeps acos from a d that rounding
    // pushed above 1. The normalising below restores unit length.
    if (d > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(d), s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / n, r.y / n, r.z / n, r.w / n};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of Euler(): rotation order z, x, y.
    float sinX = 2 * (w * x - y * z);
    // Rounding can push sinX just past 1, where asin would return NaN, so the angle is pinned to
    // 90 degrees with the sign kept.
    float ex = std::abs(sinX) >= 1 ? std::copysign(90.0f, sinX) : std::asin(sinX) / kDegToRad;
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) / kDegToRad;
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) / kDegToRad;
    // Negative angles come back a full turn higher: -30 reads as 330.
    auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

uint32_t Color::packed() const {
    // Out-of-range channels are clamped before rounding, so they cannot wrap round in a byte; 0.5
    // becomes 128.
    uint8_t bytes[4] = {static_cast<uint8_t>(std::lround(Clamp01(r) * 255)),
                        static_cast<uint8_t>(std::lround(Clamp01(g) * 255)),
                        static_cast<uint8_t>(std::lround(Clamp01(b) * 255)),
                        static_cast<uint8_t>(std::lround(Clamp01(a) * 255))};
    uint32_t v;
    // Copying the bytes keeps R first in memory whatever the machine's byte order, which shifts
    // would not.
    std::memcpy(&v, bytes, 4);
    return v;
}

} // namespace engine

namespace engine {

Affine Affine::TRS(Vec3 t, Quat r, Vec3 s) {
    Affine a;
    // Each column is where a scaled axis ends up after the rotation, so points are scaled first,
    // then rotated, then moved.
    Vec3 cols[3] = {r * Vec3{s.x, 0, 0}, r * Vec3{0, s.y, 0}, r * Vec3{0, 0, s.z}};
    for (int c = 0; c < 3; ++c) {
        a.m[0][c] = cols[c].x;
        a.m[1][c] = cols[c].y;
        a.m[2][c] = cols[c].z;
    }
    a.m[0][3] = t.x;
    a.m[1][3] = t.y;
    a.m[2][3] = t.z;
    return a;
}

Affine operator*(const Affine& a, const Affine& b) {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
            // The bottom row, 0 0 0 1, is implied, so only the last column picks up a's
            // translation.
            r.m[i][j] = j == 3 ? v + a.m[i][3] : v;
        }
    }
    return r;
}

Affine Affine::inverse() const {
    const auto& a = m;
    // Cofactors of the first row, used for the determinant and again as the first column of the
    // inverse.
    float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1], c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2],
          c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    Affine r;
    // Scales of 0.00001 on all three axes give a determinant near 1e-15 and count as collapsed.
    if (std::abs(det) < 1e-12f) return r; // a collapsed object maps nothing back; identity is harmless
    float inv = 1 / det;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
    return r;
}

} // namespace engine
