/*
 * Small value types and float helpers for positions, colours, boxes and interpolation. The vector
 * type underlies Bounds, while Mathf offers the scalar counterparts of its Lerp and MoveTowards.
 * Interpolation clamps its factor to 0..1, so it doesn't run past either end, and divisions that
 * could meet a zero length or range are tested first.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qf {

// World units are metres; y points up.
struct Vector2 {
  float x = 0.f, y = 0.f;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison per component; for computed values, Mathf::Approximately on each one
  // tolerates rounding.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root; compare it with a squared distance.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Vectors no longer than 1e-6 give zero instead of a division by almost nothing, so the result
  // isn't guaranteed to have length 1.
  Vector2 Normalized() const {
    float m = Magnitude();
    return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  }
  // Lands exactly on the target once it is within reach, so repeated calls don't overshoot. From
  // (0, 0) towards (3, 4) with maxDelta 2, the distance is 5 and the result is (1.2, 1.6). A
  // negative maxDelta moves away; the second test then still prevents division by zero.
  static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
    Vector2 d = target - cur;
    float m = d.Magnitude();
    if (m <= maxDelta || m < 1e-9f) return target;
    return cur + d / m * maxDelta;
  }
  static constexpr Vector2 Zero() { return {0.f, 0.f}; }
  static constexpr Vector2 One() { return {1.f, 1.f}; }
  static constexpr Vector2 Up() { return {0.f, 1.f}; }
  static constexpr Vector2 Down() { return {0.f, -1.f}; }
  static constexpr Vector2 Left() { return {-1.f, 0.f}; }
  static constexpr Vector2 Right() { return {1.f, 0.f}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Transparent black, so blending halfway to White gives grey at half alpha: 0.5 in all four
  // channels.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// Needs lo <= hi; std::clamp is undefined otherwise.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Also works for a descending range: a = 10, b = 0, v = 4 gives -6 / -10 = 0.6. An empty range
// answers 0.
inline float InverseLerp(float a, float b, float v) {
  return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
// The tolerance grows with the values: about 0.001 near 1000. The 1e-7 floor keeps comparisons
// near zero from demanding equality.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}
// a + b held within int's range: a sum past either end answers that end, never a wrapped value.
inline constexpr int SaturatingAdd(int a, int b) {
  // Summed in 64 bits because int overflow is undefined: 2147483647 + 1 becomes 2147483648 here
  // and is then clamped to 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace Mathf

// Axis-aligned box in world units.
struct Bounds {
  // `size` is the full width and height: centre (0, 0) with size (2, 4) spans (-1, -2) to (1, 2).
  Vector2 center, size;
  Vector2 Min() const { return center - size * 0.5f; }
  Vector2 Max() const { return center + size * 0.5f; }
  Vector2 Extents() const { return size * 0.5f; }
  // Edges count as inside, so two touching boxes both contain a point on their shared edge.
  bool Contains(Vector2 p) const {
    Vector2 mn = Min(), mx = Max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
  }
};

}  // namespace qf
