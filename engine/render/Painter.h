#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"

namespace qf {

struct Pt {
  float x = 0.f, y = 0.f;
};

// A 2D shape given by its signed distance (in pixels; negative inside) and a bounding box.
// Shapes are cheap values that share their definition; combine them freely.
class Shape {
 public:
  using Sdf = std::function<float(float x, float y)>;
  Shape() = default;
  Shape(Sdf sdf, float minX, float minY, float maxX, float maxY);
  // A shape whose distance is promised to change no faster than the point moves (Lipschitz()).
  static Shape Exact(Sdf sdf, float minX, float minY, float maxX, float maxY,
                     bool lipschitz = true);

  float Distance(float x, float y) const { return sdf ? (*sdf)(x, y) : 1e9f; }
  float MinX() const { return minX; }
  float MinY() const { return minY; }
  float MaxX() const { return maxX; }
  float MaxY() const { return maxY; }
  bool Valid() const { return sdf != nullptr; }
  // Whether the distance never changes faster than the point moves (true of every built-in shape
  // and what is made of them, but the ellipse, whose distance is an estimate; never assumed of a
  // distance function given to the constructor). Fill skips the empty stretches of such a shape.
  bool Lipschitz() const { return lipschitz; }

  static Shape Circle(Pt c, float r);
  static Shape Ellipse(Pt c, float rx, float ry);
  static Shape RoundRect(float x, float y, float w, float h, float radius);
  static Shape Capsule(Pt a, Pt b, float r);     // a thick line with round ends
  static Shape Polygon(std::vector<Pt> points);  // any simple polygon
  static Shape Star(Pt c, int points, float outer, float inner, float rotation = 0.f);
  static Shape Ring(Pt c, float r, float thickness);

  Shape Grow(float d) const;  // outset by d pixels (negative insets)
  Shape Union(const Shape& o) const;
  Shape Subtract(const Shape& o) const;
  Shape Intersect(const Shape& o) const;
  Shape Rotated(Pt pivot, float radians) const;
  Shape Translated(float dx, float dy) const;
  Shape Scaled(Pt pivot, float sx, float sy) const;  // distances are approximate for sx != sy

 private:
  std::shared_ptr<const Sdf> sdf;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool lipschitz = false;
};

// How a shape is filled: one colour, a linear gradient from p0 to p1, or a radial gradient
// around p0 with radius `radius`.
struct Paint {
  enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
  Rgba c0{}, c1{};
  Pt p0{}, p1{};
  float radius = 1.f;

  static Paint Solid(Rgba c) { return {Kind::Solid, c, c}; }
  static Paint Linear(Pt from, Rgba a, Pt to, Rgba b) { return {Kind::Linear, a, b, from, to}; }
  static Paint Vertical(float y0, Rgba top, float y1, Rgba bottom) {
    return Linear({0, y0}, top, {0, y1}, bottom);
  }
  static Paint Radial(Pt c, float r, Rgba inner, Rgba outer) {
    Paint p{Kind::Radial, inner, outer, c, c};
    p.radius = r;
    return p;
  }
  Rgba At(float x, float y) const;
};

// Anti-aliased drawing of shapes into a Bitmap (pixel coordinates, y down).
class Painter {
 public:
  explicit Painter(Bitmap& target) : target(target) {}

  void Fill(const Shape& s, const Paint& p, float softness = 1.f);
  void Fill(const Shape& s, Rgba c) { Fill(s, Paint::Solid(c)); }
  void Stroke(const Shape& s, float width, Rgba c);
  // The cartoon look: an outline of `outline` pixels around the filled shape.
  void FillOutlined(const Shape& s, const Paint& p, Rgba outlineColour, float outline);
  // Fills only where `clip` covers (e.g. a highlight or stripes inside a body).
  void FillClipped(const Shape& s, const Shape& clip, const Paint& p);
  // A soft blurred shadow or glow.
  void Glow(const Shape& s, Rgba c, float radius);

  Bitmap& Target() { return target; }

 private:
  Bitmap& target;
};

}  // namespace qf
