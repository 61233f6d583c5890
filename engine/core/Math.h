/*
 * Gives the engine its plain values, copied freely and owning nothing, with short operations
 * inline and longer ones in Math.cpp. Defaults are neutral where that makes sense: Quat and Affine
 * start as the identity and Color as opaque white. Angles go in and out in degrees and become
 * radians only inside the functions.
 */
#pragma once
// Small value types of the engine: vectors, a quaternion, colours and rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Multiply by it to get radians, divide by it to get back to degrees.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares floats exactly, as the other types here do: values that differ only by rounding are
    // unequal.
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is wanted, with z as 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    // Component by component, as for combining scales; it is neither a dot nor a cross product.
    friend constexpr Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // t is not clamped, unlike in Slerp: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Quat {
    // x, y and z hold the unit axis times the sine of half the angle, w the cosine. The products
    // do not normalise, so the length must already be 1.
    float x = 0, y = 0, z = 0, w = 1;
    static Quat Euler(float xDeg, float yDeg, float zDeg); // applied z, then x, then y
    static Quat AngleAxis(float deg, Vec3 axis);
    static Quat Slerp(Quat a, Quat b, float t);
    Vec3 eulerAngles() const;
    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat q, Vec3 v);
    friend constexpr bool operator==(Quat, Quat) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Expects 0 to 255 and does not clamp. 128 becomes about 0.502, which packed() rounds back to
    // 128.
    static constexpr Color Rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Tints channel by channel, alpha included: white leaves a colour as it is, and two alphas of
    // 0.5 give 0.25.
    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr bool operator==(Color, Color) = default;
    // Packed as the bytes R, G, B, A in memory.
    uint32_t packed() const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // The left and top-of-range edges differ: x itself is inside, x + width is not, and y works
    // likewise. Rectangles that share an edge therefore never both claim a point on it, and one of
    // zero width or height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend constexpr bool operator==(Rect, Rect) = default;
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace engine

namespace engine {

// An affine map of 3D points: a 3x3 linear part and a translation.
struct Affine {
    // Indexed by row, then column; column 3 is the translation.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine TRS(Vec3 t, Quat r, Vec3 s);
    // For points: the translation is added, so a direction put through this would be shifted too.
    Vec3 apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vec3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Affine inverse() const;
    friend Affine operator*(const Affine& a, const Affine& b);
};

} // namespace engine
