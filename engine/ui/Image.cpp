/*
 * Builds the quads and triangles that show a sprite, or a plain colour, in a rectangle.
 * PopulateMesh chooses a path by type, and the sliced and radial paths fall back to the single
 * quad when there are no borders or nothing is cut away. Positions and uvs are derived from the
 * same fractions, with y upwards, and SpriteUv flips the vertical one for the texture. The setters
 * only store values, which the next PopulateMesh call reads.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace qf {
namespace {

// Texture-pixel uv of a point at fractions (fx, fy) of the sprite, fy measured from the bottom.
Vector2 SpriteUv(const qf::Sprite* s, float fx, float fy) {
  // Without a sprite the uv stays a plain 0..1 fraction. With one, a sprite at y 10 and 20 high
  // maps fy 0.25 to 10 + 0.75 * 20 = 25.
  if (!s) return {fx, 1.f - fy};
  return {s->rect.x + fx * s->rect.w, s->rect.y + (1.f - fy) * s->rect.h};
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

Vector2 Image::NativeSize() const {
  if (!sprite) return {};
  // A pixelsPerUnit of zero or less counts as 1, which keeps the division valid.
  const float ppu = sprite->pixelsPerUnit > 0.f ? sprite->pixelsPerUnit : 1.f;
  return {sprite->rect.w / ppu, sprite->rect.h / ppu};
}

void Image::SetNativeSize() {
  // Without a sprite the element keeps its size, as NativeSize would give zero.
  if (RectTransform* rt = Rect(); rt && sprite) rt->SetSize(NativeSize());
}

UiRect Image::AspectFit(const UiRect& r) const {
  if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  const float aspect = static_cast<float>(sprite->rect.w) / static_cast<float>(sprite->rect.h);
  UiRect out = r;
  // A rectangle wider than the sprite keeps its height: 200x100 with aspect 1 becomes 100x100,
  // moved right by 50 to stay centred.
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x = r.x + (r.width - out.width) * 0.5f;
  } else {
    out.height = r.width / aspect;
    out.y = r.y + (r.height - out.height) * 0.5f;
  }
  return out;
}

void Image::PopulateMesh(UiMesh& mesh, const UiRect& rect) {
  if (rect.width <= 0.f || rect.height <= 0.f) return;
  switch (type) {
    case ImageType::Simple:
      Simple(mesh, AspectFit(rect));
      break;
    // Sliced takes the rectangle as it is: preserveAspect has no effect here, even when a sprite
    // without borders is drawn as one quad.
    case ImageType::Sliced:
      if (sprite && sprite->Sliced())
        Sliced(mesh, rect);
      else
        Simple(mesh, rect);
      break;
    case ImageType::Filled:
      Filled(mesh, AspectFit(rect));
      break;
  }
}

void Image::Simple(UiMesh& mesh, UiRect r) const {
  const qf::Sprite* s = sprite.get();
  // Corners run bottom left, top left, top right, bottom right, and the uvs must follow the same
  // order.
  const Vector2 pos[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  const Vector2 uv[4] = {SpriteUv(s, 0, 0), SpriteUv(s, 0, 1), SpriteUv(s, 1, 1),
                         SpriteUv(s, 1, 0)};
  mesh.AddQuad(pos, uv, color);
}

void Image::Sliced(UiMesh& mesh, const UiRect& r) const {
  const qf::Sprite& s = *sprite;
  // Sprite pixels → UI units: UI sprites carry pixels per UI unit in pixelsPerUnit.
  const float k0 = borderScale / (s.pixelsPerUnit > 0.f ? s.pixelsPerUnit : 1.f);
  float l = s.borderL * k0, rr = s.borderR * k0, b = s.borderB * k0, t = s.borderT * k0;
  // Borders wider than the rectangle shrink together so the corners still meet.
  if (l + rr > r.width && l + rr > 0.f) {
    // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, which leaves the middle
    // column empty.
    const float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.height && b + t > 0.f) {
    const float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  const float w = static_cast<float>(s.rect.w), h = static_cast<float>(s.rect.h);
  // The uv cuts come from the unscaled borders, so a border that was scaled or shrunk still shows
  // its whole part of the sprite.
  const float us[4] = {0.f, s.borderL / w, 1.f - s.borderR / w, 1.f};
  const float vs[4] = {0.f, s.borderB / h, 1.f - s.borderT / h, 1.f};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // A zero border or a collapsed middle gives a cell without area, which adds no quad.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const Vector2 pos[4] = {
          {xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
      const Vector2 uv[4] = {SpriteUv(&s, us[i], vs[j]), SpriteUv(&s, us[i], vs[j + 1]),
                             SpriteUv(&s, us[i + 1], vs[j + 1]), SpriteUv(&s, us[i + 1], vs[j])};
      mesh.AddQuad(pos, uv, color);
    }
  }
}

void Image::Filled(UiMesh& mesh, UiRect r) const {
  const qf::Sprite* s = sprite.get();
  if (fillAmount <= 0.f) return;
  if (fillMethod != FillMethod::Radial360) {
    // The same fractions cut both position and uv, so the image is cropped and not squeezed.
    // Filling 0.3 from the right starts at 0.7.
    float f0x = 0.f, f1x = 1.f, f0y = 0.f, f1y = 1.f;
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == FillOrigin::Right)
        f0x = 1.f - fillAmount;
      else
        f1x = fillAmount;
    } else {
      if (fillOrigin == FillOrigin::Top)
        f0y = 1.f - fillAmount;
      else
        f1y = fillAmount;
    }
    const Vector2 pos[4] = {{r.x + f0x * r.width, r.y + f0y * r.height},
                            {r.x + f0x * r.width, r.y + f1y * r.height},
                            {r.x + f1x * r.width, r.y + f1y * r.height},
                            {r.x + f1x * r.width, r.y + f0y * r.height}};
    const Vector2 uv[4] = {SpriteUv(s, f0x, f0y), SpriteUv(s, f0x, f1y), SpriteUv(s, f1x, f1y),
                           SpriteUv(s, f1x, f0y)};
    mesh.AddQuad(pos, uv, color);
    return;
  }
  if (fillAmount >= 1.f) {
    Simple(mesh, r);
    return;
  }
  // Clock sweep: a fan around the centre over the rectangle's edge, in fractions of the rect.
  constexpr float kTau = 6.28318530718f;
  float start = 0.f;  // angle of the start direction, counter-clockwise from +x
  switch (fillOrigin) {
    case FillOrigin::Right:
      start = 0.f;
      break;
    case FillOrigin::Top:
      start = kTau / 4;
      break;
    case FillOrigin::Left:
      start = kTau / 2;
      break;
    default:
      start = 3 * kTau / 4;
      break;  // Bottom
  }
  const float dir = fillClockwise ? -1.f : 1.f;
  const float sweep = fillAmount * kTau;
  auto edgePoint = [](float a) {  // on the edge of the square [-1,1]², from the centre at angle a
    const float c = std::cos(a), sn = std::sin(a);
    // Stretches the direction until its larger component is 1: at 45 degrees both are about 0.707,
    // giving (1, 1). The larger one cannot be near zero, so the division holds.
    const float k = 1.f / std::max(std::fabs(c), std::fabs(sn));
    return Vector2{c * k, sn * k};
  };
  // Angles are kept relative to the start and grow in the sweep's direction, so one ascending sort
  // serves both directions.
  std::vector<float> angles{0.f};
  for (int q = 0; q < 4; ++q) {  // corners inside the sweep keep the edge straight
    const float corner = kTau / 8 + q * kTau / 4;
    // Two added turns keep the fmod argument positive. Clockwise from the top, the corner at 45
    // degrees gives -(45 - 90) + 720 = 765, which wraps to 45.
    float rel = std::fmod(dir * (corner - start) + 2 * kTau, kTau);
    if (rel > 0.f && rel < sweep) angles.push_back(rel);
  }
  angles.push_back(sweep);
  std::sort(angles.begin(), angles.end());
  auto vertexAt = [&](Vector2 unit) {  // unit in [-1,1]²
    const float fx = (unit.x + 1.f) * 0.5f, fy = (unit.y + 1.f) * 0.5f;
    return UiVertex{{r.x + fx * r.width, r.y + fy * r.height}, SpriteUv(s, fx, fy), color};
  };
  const UiVertex centre = vertexAt({0, 0});
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    // A sweep ending almost on a corner would otherwise add a triangle without visible area.
    if (angles[i + 1] - angles[i] <= 1e-6f) continue;
    mesh.AddTriangle(centre, vertexAt(edgePoint(start + dir * angles[i])),
                     vertexAt(edgePoint(start + dir * angles[i + 1])));
  }
}

}  // namespace qf
