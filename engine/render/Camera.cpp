/*
 * Keeps a list of the enabled cameras and converts points between world, viewport, screen and
 * pixel space. The conversions chain: world to viewport by the view's size, viewport to screen by
 * the output's size, screen to pixel by turning y over, and the inverses run the same steps
 * backwards. Sizes are read anew on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"

namespace qf {

namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cams;
  return cams;
}
int virtualWidth = 540, virtualHeight = 960;

// Adding 0.5 before the cut rounds to nearest: 0.56 gives 142.8 + 0.5, so 143.
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Camera* Camera::Main() {
  auto& cams = Registry();
  for (Camera* c : cams)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams.front();
}

const std::vector<Camera*>& Camera::AllCameras() { return Registry(); }

void Camera::SetVirtualScreen(int w, int h) {
  virtualWidth = std::max(1, w);
  virtualHeight = std::max(1, h);
}

void Camera::OnEnable() {
  auto& cams = Registry();
  if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}
void Camera::OnDisable() { std::erase(Registry(), this); }
// After OnDisable this finds nothing to erase; the list must not keep a destroyed camera, as Main
// dereferences its entries.
void Camera::OnDestroy() { std::erase(Registry(), this); }

int Camera::PixelWidth() const {
  Display* d = Display::Main();
  return d ? std::max(1, d->OutputWidth()) : virtualWidth;
}
int Camera::PixelHeight() const {
  Display* d = Display::Main();
  return d ? std::max(1, d->OutputHeight()) : virtualHeight;
}

Bounds Camera::ViewBounds() const {
  return Bounds{transform().Position(), {2.f * HalfWidth(), 2.f * HalfHeight()}};
}

Vector2 Camera::WorldToViewportPoint(Vector2 w) const {
  Vector2 c = transform().Position();
  return {(w.x - c.x) / (2.f * HalfWidth()) + 0.5f, (w.y - c.y) / (2.f * HalfHeight()) + 0.5f};
}

Vector2 Camera::ViewportToWorldPoint(Vector2 v) const {
  Vector2 c = transform().Position();
  return {c.x + (v.x - 0.5f) * 2.f * HalfWidth(), c.y + (v.y - 0.5f) * 2.f * HalfHeight()};
}

Vector2 Camera::WorldToScreenPoint(Vector2 w) const {
  Vector2 v = WorldToViewportPoint(w);
  return {v.x * PixelWidth(), v.y * PixelHeight()};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 s) const {
  return ViewportToWorldPoint({s.x / PixelWidth(), s.y / PixelHeight()});
}

Vector2 Camera::WorldToPixel(Vector2 w) const {
  Vector2 s = WorldToScreenPoint(w);
  // On a screen 960 high, with size 5 and the camera at the origin, world y = 5 is screen y = 960
  // and pixel y = 0.
  return {s.x, PixelHeight() - s.y};
}

Vector2 Camera::PixelToWorld(Vector2 p) const {
  return ScreenToWorldPoint({p.x, PixelHeight() - p.y});
}

Rgba Camera::ClearColour() const {
  return Rgba{Byte(backgroundColor.r), Byte(backgroundColor.g), Byte(backgroundColor.b), 255};
}

}  // namespace qf
