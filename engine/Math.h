/*
 * Provides vectors, colours, rectangles and 2D affine maps as plain values that are copied and
 * compared field by field. Affine2 builds a map from translation, rotation and scale, chains maps
 * by multiplication and inverts them to bring points back. The operations do not report errors: a
 * degenerate inverse is all zeros and a missing overlap is a rectangle without area, so callers
 * test for these cases.
 */
#pragma once
// Small value types for 2D UI and world maths.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range extrapolate along
  // the same line.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
  // The defaults are opaque white, which is what FromHex returns for unreadable text.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // "#RRGGBB" or "#RRGGBBAA"; anything unreadable gives white.
  static Color FromHex(std::string_view hex);
  std::string ToHex() const;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so two rectangles that share an edge both contain a point on
  // it.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
  // Takes the larger minimum and the smaller maximum on each axis. Spans 0..10 and 20..30 give x0
  // = 20 and x1 = 10; the width of -10 is raised to 0, so a miss never yields a negative size.
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
};

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, for directions and sizes rather than positions.
  constexpr Vec2 ApplyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // The right-hand map applies first: (m * o).Apply(p) equals m.Apply(o.Apply(p)) up to rounding,
  // so swapping the operands changes the result.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // A degenerate map (zero scale) inverts to the identity-free zero map; callers check Invertible().
  bool Invertible() const { return std::fabs(a * d - b * c) > 1e-12f; }
  Affine2 Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) <= 1e-12f) return {0, 0, 0, 0, 0, 0};
    float id = 1.f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The translation is undone after the inverse linear part, so it is computed from the new
    // coefficients. For scale 2 and tx = 10, r.a is 0.5 and r.tx is -5, which takes x = 10 back to
    // 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  // Scales first, then rotates, then translates. With t = (5, 0), 90 degrees and s = (2, 1), the
  // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2), apart from rounding.
  static Affine2 TRS(Vec2 t, float rotZDeg, Vec2 s) {
    float rad = rotZDeg * 3.14159265358979f / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
};

// NaN needs its own test because it fails both comparisons in std::clamp and would come out
// unchanged.
inline float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

}  // namespace engine
