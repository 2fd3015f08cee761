/*
 * Paints antialiased shapes into a bitmap from signed distances: negative inside, 0 on the edge,
 * positive outside. A Shape pairs a distance function with a bounding box, and operators such as
 * Union wrap the functions of their operands in a new one. Painting ends in Fill, which walks the
 * box, turns distance into coverage, asks Paint for the colour and blends. The `lipschitz` flag
 * promises that distance changes no faster than position, which lets Fill pass over runs of
 * pixels.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

float SegmentDistance(float px, float py, Pt a, Pt b) {
  float ex = b.x - a.x, ey = b.y - a.y;
  float wx = px - a.x, wy = py - a.y;
  float ee = ex * ex + ey * ey;
  float t = ee > 0 ? std::clamp((wx * ex + wy * ey) / ee, 0.f, 1.f) : 0.f;
  return Len(wx - ex * t, wy - ey * t);
}

}  // namespace

Shape::Shape(Sdf f, float x0, float y0, float x1, float y1)
    : sdf(std::make_shared<const Sdf>(std::move(f))), minX(x0), minY(y0), maxX(x1), maxY(y1) {}

Shape Shape::Exact(Sdf f, float x0, float y0, float x1, float y1, bool lipschitz) {
  Shape s(std::move(f), x0, y0, x1, y1);
  s.lipschitz = lipschitz;
  return s;
}

Shape Shape::Circle(Pt c, float r) {
  return Exact([c, r](float x, float y) { return Len(x - c.x, y - c.y) - r; }, c.x - r, c.y - r,
               c.x + r, c.y + r);
}

// The distance is an estimate, so the shape is marked as not lipschitz and Fill measures each
// pixel. With rx = 4 and ry = 2, a point 6 to the right of the centre has k0 = 1.5 and k1 = 0.375,
// giving 2.
Shape Shape::Ellipse(Pt c, float rx, float ry) {
  rx = std::max(rx, 0.01f);
  ry = std::max(ry, 0.01f);
  return Exact(
      [c, rx, ry](float x, float y) {
        float px = x - c.x, py = y - c.y;
        float k0 = Len(px / rx, py / ry);
        float k1 = Len(px / (rx * rx), py / (ry * ry));
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.f) / k1;
      },
      c.x - rx, c.y - ry, c.x + rx, c.y + ry, false);
}

Shape Shape::RoundRect(float x, float y, float w, float h, float radius) {
  float hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
  radius = std::clamp(radius, 0.f, std::min(hx, hy));
  return Exact(
      [=](float px, float py) {
        // Offset from the box shrunk by the radius, whose corners are the centres of the arcs. At
        // the middle of a 10 x 6 box with radius 2, q is (-3, -1) and the result -1 - 2 = -3, the
        // depth to the nearest side.
        float qx = std::fabs(px - cx) - hx + radius, qy = std::fabs(py - cy) - hy + radius;
        return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
      },
      x, y, x + w, y + h);
}

Shape Shape::Capsule(Pt a, Pt b, float r) {
  return Exact([=](float x, float y) { return SegmentDistance(x, y, a, b) - r; },
               std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
               std::max(a.y, b.y) + r);
}

Shape Shape::Polygon(std::vector<Pt> v) {
  // Fewer than three points enclose no area and give a default Shape; Star gets here with fewer
  // than two points.
  if (v.size() < 3) return {};
  float x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
  for (const Pt& p : v) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Exact(
      [v = std::move(v)](float x, float y) {
        float d = 1e30f, s = 1.f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
          float seg = SegmentDistance(x, y, v[i], v[j]);
          d = std::min(d, seg);
          float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
          float wx = x - v[i].x, wy = y - v[i].y;
          // Even-odd test: each edge crossed by a sideways ray from the point flips the sign, so
          // the points may run in either direction.
          bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
          if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * d;
      },
      x0, y0, x1, y1);
}

Shape Shape::Star(Pt c, int points, float outer, float inner, float rotation) {
  std::vector<Pt> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top, as y runs down, and alternates outer and inner corners; 5 points make 10
    // corners, 36 degrees apart.
    float a = rotation - 3.14159265f / 2 + i * 3.14159265f / points;
    float r = (i % 2) ? inner : outer;
    v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return Polygon(std::move(v));
}

Shape Shape::Ring(Pt c, float r, float t) {
  return Exact([=](float x, float y) { return std::fabs(Len(x - c.x, y - c.y) - r) - t / 2; },
               c.x - r - t, c.y - r - t, c.x + r + t, c.y + r + t);
}

Shape Shape::Grow(float d) const {
  auto f = sdf;
  return Exact([f, d](float x, float y) { return (*f)(x, y) - d; }, minX - d, minY - d, maxX + d,
               maxY + d, lipschitz);
}

Shape Shape::Union(const Shape& o) const {
  if (!Valid()) return o;
  if (!o.Valid()) return *this;
  auto a = sdf, b = o.sdf;
  return Exact([a, b](float x, float y) { return std::min((*a)(x, y), (*b)(x, y)); },
               std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX),
               std::max(maxY, o.maxY), lipschitz && o.lipschitz);
}

Shape Shape::Subtract(const Shape& o) const {
  if (!o.Valid()) return *this;
  auto a = sdf, b = o.sdf;
  // Negating the second distance turns that shape inside out, so only points inside the first and
  // outside the second stay negative. The first box still holds the result.
  return Exact([a, b](float x, float y) { return std::max((*a)(x, y), -(*b)(x, y)); }, minX, minY,
               maxX, maxY, lipschitz && o.lipschitz);
}

Shape Shape::Intersect(const Shape& o) const {
  auto a = sdf, b = o.sdf;
  return Exact([a, b](float x, float y) { return std::max((*a)(x, y), (*b)(x, y)); },
               std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX),
               std::min(maxY, o.maxY), lipschitz && o.lipschitz);
}

Shape Shape::Rotated(Pt p, float rad) const {
  auto f = sdf;
  float c = std::cos(rad), s = std::sin(rad);
  float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
  for (Pt q : {Pt{minX, minY}, Pt{maxX, minY}, Pt{minX, maxY}, Pt{maxX, maxY}}) {
    float dx = q.x - p.x, dy = q.y - p.y;
    float rx = p.x + dx * c - dy * s, ry = p.y + dx * s + dy * c;
    bx0 = std::min(bx0, rx);
    by0 = std::min(by0, ry);
    bx1 = std::max(bx1, rx);
    by1 = std::max(by1, ry);
  }
  return Exact(
      [f, p, c, s](float x, float y) {
        float dx = x - p.x, dy = y - p.y;
        // Turns the query point back by the angle instead of turning the shape.
        return (*f)(p.x + dx * c + dy * s, p.y - dx * s + dy * c);
      },
      bx0, by0, bx1, by1, lipschitz);
}

Shape Shape::Translated(float dx, float dy) const {
  auto f = sdf;
  return Exact([f, dx, dy](float x, float y) { return (*f)(x - dx, y - dy); }, minX + dx, minY + dy,
               maxX + dx, maxY + dy, lipschitz);
}

Shape Shape::Scaled(Pt p, float sx, float sy) const {
  auto f = sdf;
  // The smaller factor keeps distances from coming out too large: with sx = 2 and sy = 0.5, y
  // moves twice as fast in the inner space, and k = 0.5 cancels that.
  float k = std::min(std::fabs(sx), std::fabs(sy));
  float ax = p.x + (minX - p.x) * sx, bx = p.x + (maxX - p.x) * sx;
  float ay = p.y + (minY - p.y) * sy, by = p.y + (maxY - p.y) * sy;
  return Exact(
      [f, p, sx, sy, k](float x, float y) {
        return (*f)(p.x + (x - p.x) / sx, p.y + (y - p.y) / sy) * k;
      },
      std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), lipschitz);
}

Rgba Paint::At(float x, float y) const {
  switch (kind) {
    case Kind::Solid:
      return c0;
    case Kind::Linear: {
      float ex = p1.x - p0.x, ey = p1.y - p0.y, ee = ex * ex + ey * ey;
      // Not clamped here: Mix does that, so the end colours carry on past p0 and p1. Coinciding
      // points give c0.
      float t = ee > 0 ? ((x - p0.x) * ex + (y - p0.y) * ey) / ee : 0.f;
      return c0.Mix(c1, t);
    }
    case Kind::Radial:
      return c0.Mix(c1, Len(x - p0.x, y - p0.y) / std::max(radius, 1e-3f));
  }
  return c0;
}

void Painter::Fill(const Shape& s, const Paint& p, float softness) {
  if (!s.Valid()) return;
  softness = std::max(softness, 0.01f);
  int x0 = std::max(0, int(std::floor(s.MinX() - softness - 1)));
  int y0 = std::max(0, int(std::floor(s.MinY() - softness - 1)));
  int x1 = std::min(target.Width() - 1, int(std::ceil(s.MaxX() + softness + 1)));
  int y1 = std::min(target.Height() - 1, int(std::ceil(s.MaxY() + softness + 1)));
  // Coverage is 0 where d >= softness / 2 and 1 where d <= -softness / 2. Where the distance
  // changes no faster than the point moves, the pixels of a row within |d| - softness / 2 of one
  // (less a margin for rounding) share its coverage when it is 0 or 1: empty ones are not looked
  // at, covered ones are blended without their distance.
  const bool lipschitz = s.Lipschitz();
  const float reach = softness * 0.5f + 0.01f;
  for (int y = y0; y <= y1; ++y) {
    int covered = x0 - 1;  // the row is fully covered up to here
    for (int x = x0; x <= x1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      if (x <= covered) {
        target.Blend(x, y, p.At(px, py), 1.f);
        continue;
      }
      float d = s.Distance(px, py);
      // Half covered on the edge itself; with softness 1, d = 0.25 gives 0.25 and d = 0.5 gives 0.
      float cov = std::clamp(0.5f - d / softness, 0.f, 1.f);
      if (cov > 0.f) {
        target.Blend(x, y, p.At(px, py), cov);
        // With softness 1, reach is 0.51: d = -4.6 leaves 4.09, so the next 4 pixels are full. The
        // cap keeps the conversion to int in range.
        if (lipschitz && -d - reach >= 1.f)
          covered = x + static_cast<int>(std::min(-d - reach, 1e6f));
      } else if (lipschitz && d - reach >= 2.f) {
        // The loop's own ++x supplies the last step: d = 5.6 leaves 5.09, so x grows by 4 here and
        // 1 there, and 4 pixels are skipped.
        x += static_cast<int>(std::min(d - reach, 1e6f)) - 1;
      }
    }
  }
}

void Painter::Stroke(const Shape& s, float width, Rgba c) {
  if (!s.Valid()) return;
  float hw = width / 2;
  // Negative within hw of the edge on both sides. Taking the absolute value doesn't make a
  // distance change faster, so the flag carries over.
  Shape band =
      Shape::Exact([s, hw](float x, float y) { return std::fabs(s.Distance(x, y)) - hw; },
                   s.MinX() - hw, s.MinY() - hw, s.MaxX() + hw, s.MaxY() + hw, s.Lipschitz());
  Fill(band, Paint::Solid(c));
}

void Painter::FillOutlined(const Shape& s, const Paint& p, Rgba outlineColour, float outline) {
  // Painted first, so the fill covers its inside and the fill's soft edge mixes with the outline
  // colour, not the background.
  if (outline > 0) Fill(s.Grow(outline), Paint::Solid(outlineColour));
  Fill(s, p);
}

void Painter::FillClipped(const Shape& s, const Shape& clip, const Paint& p) {
  Fill(s.Intersect(clip), p);
}

void Painter::Glow(const Shape& s, Rgba c, float radius) {
  // Coverage works out as 1 - d / radius: full at the shape's edge, 0.5 at half the radius and 0
  // at the radius.
  Fill(s.Grow(radius * 0.5f), Paint::Solid(c), radius);
}

}  // namespace qf
