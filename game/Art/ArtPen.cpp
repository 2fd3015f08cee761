/*
 * Scales shapes and paints from art units to pixels, then passes them to the painter bound to the
 * target bitmap. A Shape returned here is already in pixels, so the drawing methods use it as it
 * is and scale only loose lengths such as widths and radii. Shapes and paints drawn together must
 * therefore be built with the same unit.
 */
#include "ArtPen.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace qf;

ArtPen::ArtPen(Bitmap& target, float unit_, float outline_)
    : painter(target), unit(unit_), outline(outline_) {}

// Rounds up so a fractional last pixel is kept, with at least 1 pixel a side: 1.02 units at 24
// pixels per unit is 24.48, giving 25.
Bitmap ArtPen::Canvas(float w, float h, float unit) {
  return Bitmap(std::max(1, int(std::ceil(w * unit))), std::max(1, int(std::ceil(h * unit))));
}

Shape ArtPen::Circle(float x, float y, float r) const { return Shape::Circle(P(x, y), r * unit); }
Shape ArtPen::Ellipse(float x, float y, float rx, float ry) const {
  return Shape::Ellipse(P(x, y), rx * unit, ry * unit);
}
Shape ArtPen::RRect(float x, float y, float w, float h, float r) const {
  return Shape::RoundRect(x * unit, y * unit, w * unit, h * unit, r * unit);
}
Shape ArtPen::Capsule(float x0, float y0, float x1, float y1, float r) const {
  return Shape::Capsule(P(x0, y0), P(x1, y1), r * unit);
}
Shape ArtPen::Poly(std::initializer_list<std::pair<float, float>> pts) const {
  std::vector<Pt> v;
  for (auto [x, y] : pts) v.push_back(P(x, y));
  return Shape::Polygon(std::move(v));
}
Shape ArtPen::Star(float x, float y, int n, float outer, float inner, float rot) const {
  return Shape::Star(P(x, y), n, outer * unit, inner * unit, rot);
}
Shape ArtPen::Ring(float x, float y, float r, float t) const {
  return Shape::Ring(P(x, y), r * unit, t * unit);
}
Shape ArtPen::Rot(const Shape& s, float px, float py, float rad) const {
  return s.Rotated(P(px, py), rad);
}

Paint ArtPen::Vertical(float y0, Rgba top, float y1, Rgba bottom) const {
  return Paint::Vertical(y0 * unit, top, y1 * unit, bottom);
}
Paint ArtPen::Radial(float x, float y, float r, Rgba inner, Rgba outer) const {
  return Paint::Radial(P(x, y), r * unit, inner, outer);
}

void ArtPen::Body(const Shape& s, Rgba c, float outlineScale) {
  // Shape bounds are in pixels and Vertical multiplies by unit, so divide first or the gradient
  // would be scaled twice.
  float top = s.MinY() / unit, bottom = s.MaxY() / unit;
  Body(s, Vertical(top, c.Lighter(0.12f), bottom, c.Darker(0.12f)), outlineScale);
}

void ArtPen::Body(const Shape& s, const Paint& p, float outlineScale) {
  // Keeps the ink at least one pixel wide at low densities: 0.03 * 24 = 0.72 becomes 1.
  painter.FillOutlined(s, p, ink, std::max(1.f, outline * unit * outlineScale));
}

void ArtPen::Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
  // Capsule takes a radius, hence half the width; the round ends reach that far past both points.
  painter.Fill(Capsule(x0, y0, x1, y1, width / 2), c);
}

void ArtPen::Shine(const Shape& s, const Shape& clip, uint8_t alpha) {
  painter.FillClipped(s, clip, Paint::Solid(Rgba{255, 255, 255, alpha}));
}

void ArtPen::Shadow(const Shape& s, float radius, uint8_t alpha) {
  painter.Glow(s, Rgba{40, 20, 40, alpha}, radius * unit);
}

void ArtPen::Clipped(const Shape& s, const Shape& clip, Rgba c) {
  painter.FillClipped(s, clip, Paint::Solid(c));
}
