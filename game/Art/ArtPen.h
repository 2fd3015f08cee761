#pragma once
#include <initializer_list>
#include <utility>

#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"

// Draws the game's art in "art units": one unit is `unit` pixels, y grows downward inside a
// bitmap. Every outlined shape uses the same warm ink so all pieces share one look.
class ArtPen {
 public:
  ArtPen(qf::Bitmap& target, float unit, float outline = 0.03f);

  static qf::Bitmap Canvas(float widthUnits, float heightUnits, float unit);

  float U() const { return unit; }
  qf::Pt P(float x, float y) const { return {x * unit, y * unit}; }

  qf::Shape Circle(float x, float y, float r) const;
  qf::Shape Ellipse(float x, float y, float rx, float ry) const;
  qf::Shape RRect(float x, float y, float w, float h, float r) const;
  qf::Shape Capsule(float x0, float y0, float x1, float y1, float r) const;
  qf::Shape Poly(std::initializer_list<std::pair<float, float>> pts) const;
  qf::Shape Star(float x, float y, int points, float outer, float inner, float rot = 0.f) const;
  qf::Shape Ring(float x, float y, float r, float thickness) const;
  qf::Shape Rot(const qf::Shape& s, float px, float py, float radians) const;

  qf::Paint Vertical(float y0, qf::Rgba top, float y1, qf::Rgba bottom) const;
  qf::Paint Radial(float x, float y, float r, qf::Rgba inner, qf::Rgba outer) const;

  void Fill(const qf::Shape& s, qf::Rgba c) { painter.Fill(s, c); }
  void Fill(const qf::Shape& s, const qf::Paint& p) { painter.Fill(s, p); }
  // Ink outline, then the body with a soft top-to-bottom shade of its colour.
  void Body(const qf::Shape& s, qf::Rgba c, float outlineScale = 1.f);
  void Body(const qf::Shape& s, const qf::Paint& p, float outlineScale = 1.f);
  void Ink(const qf::Shape& s) { painter.Fill(s, ink); }
  void Line(float x0, float y0, float x1, float y1, float width, qf::Rgba c);
  // A glossy highlight inside `clip`.
  void Shine(const qf::Shape& s, const qf::Shape& clip, uint8_t alpha = 110);
  void Shadow(const qf::Shape& s, float radius, uint8_t alpha = 70);
  void Clipped(const qf::Shape& s, const qf::Shape& clip, qf::Rgba c);

  qf::Painter& Raw() { return painter; }
  qf::Rgba ink = qf::Rgba::Hex(0x3d2b32);

 private:
  qf::Painter painter;
  float unit;
  float outline;
};
