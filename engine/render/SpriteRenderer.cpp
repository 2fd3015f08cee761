/*
 * Works out where a sprite lies in the world from its size, pivot, transform, flips and animation
 * pose; the drawing itself is done by the world renderer. Enabled renderers are kept in a shared
 * registry, and each gets a rising serial when attached, which settles ties in draw order.
 * WorldCorners gives the shape as drawn, while GetBounds gives a simpler upright box.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace qf {

namespace {
std::vector<SpriteRenderer*>& Registry() { return RegistryOf<SpriteRenderer>(); }
uint64_t nextSerial = 1;
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Registry(); }

void SpriteRenderer::OnAttached() { serial = nextSerial++; }
void SpriteRenderer::OnEnable() {
  auto& all = Registry();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}
void SpriteRenderer::OnDisable() { std::erase(Registry(), this); }
void SpriteRenderer::OnDestroy() { std::erase(Registry(), this); }

Vector2 SpriteRenderer::Size() const {
  // Without a sprite the stored size is used even in Simple mode.
  if (drawMode == DrawMode::Sized || !sprite) return size;
  return {sprite->WorldWidth(), sprite->WorldHeight()};
}

void SpriteRenderer::SetSize(Vector2 s) {
  size = s;
  drawMode = DrawMode::Sized;
}

Bounds SpriteRenderer::GetBounds() const {
  Vector2 s = Size();
  Vector2 scale = transform().LossyScale();
  Vector2 world{std::fabs(s.x * scale.x), std::fabs(s.y * scale.y)};
  float px = sprite ? sprite->pivotX : 0.5f, py = sprite ? sprite->pivotY : 0.5f;
  Vector2 p = transform().Position();
  // Moves from the pivot to the middle: with pivotX 0, a box 2 wide at x 5 has its centre at 6.
  Vector2 centre{p.x + (0.5f - px) * world.x, p.y + (0.5f - py) * world.y};
  return Bounds{centre, world};
}

void SpriteRenderer::WorldCorners(Vector2 out[4]) const {
  Vector2 s = Size();
  Vector2 scale = transform().LossyScale();
  // Signs are kept here, unlike in GetBounds, so a negative scale mirrors the corners.
  float w = s.x * scale.x * pose.scaleX, h = s.y * scale.y * pose.scaleY;
  float px = sprite ? sprite->pivotX : 0.5f, py = sprite ? sprite->pivotY : 0.5f;
  // Offsets from the pivot: width 4 with pivotX 0.25 gives -1 and 3, and flipX turns them into 1
  // and -3.
  float x0 = -px * w, x1 = (1.f - px) * w, y0 = -py * h, y1 = (1.f - py) * h;
  // The texture's left edge lands at x0 and its top at y1; flipping mirrors them about the pivot.
  if (flipX) x0 = -x0, x1 = -x1;
  if (flipY) y0 = -y0, y1 = -y1;
  const Vector2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  float rad = (transform().Rotation() + pose.rotation) * Mathf::Deg2Rad;
  float c = std::cos(rad), sn = std::sin(rad);
  // The pose offset is added after rotation and scale, so it is in world units along the world
  // axes.
  Vector2 p = transform().Position() + Vector2{pose.offsetX, pose.offsetY};
  for (int i = 0; i < 4; ++i)
    out[i] = {p.x + local[i].x * c - local[i].y * sn, p.y + local[i].x * sn + local[i].y * c};
}

}  // namespace qf
