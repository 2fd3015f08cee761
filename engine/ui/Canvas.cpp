/*
 * Tracks the enabled canvases and fits them to the display. OnEnable and OnDisable maintain a
 * shared registry, from which All returns a sorted copy. Awake and FitAll give a canvas's
 * RectTransform the size that Size derives from the main Display, and SafeRect cuts the insets
 * from that same size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace qf {
namespace {
std::vector<Canvas*>& Registry() { return RegistryOf<Canvas>(); }
// Grows with every enabling, so a canvas that is disabled and enabled again draws last among those
// of equal sorting order.
uint64_t nextOrder = 1;
}  // namespace

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out = Registry();
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->enabledOrder < b->enabledOrder;
  });
  return out;
}

Vector2 Canvas::Size() {
  const Display* d = Display::Main();
  if (!d) return {kWidth, kHeight};
  const float s = d->UiScale();
  if (s <= 0.f) return {kWidth, kHeight};
  // One axis stays at the reference; rounding must not shave it below.
  return {std::max(kWidth, d->OutputWidth() / s), std::max(kHeight, d->OutputHeight() / s)};
}

UiRect Canvas::SafeRect() {
  const Vector2 size = Size();
  const Display* d = Display::Main();
  if (!d || d->UiScale() <= 0.f) return {0.f, 0.f, size.x, size.y};
  const float s = d->UiScale();
  const SafeAreaInsets in = d->SafeArea();
  // The bottom inset is clamped first and the top gets only what is left, so the height cannot
  // turn negative. At scale 2 on a 1920 high canvas, insets of 100 and 60 leave 1920 - 50 - 30 =
  // 1840.
  const float bottom = std::clamp(static_cast<float>(in.bottom) / s, 0.f, size.y);
  const float top = std::clamp(static_cast<float>(in.top) / s, 0.f, size.y - bottom);
  return {0.f, bottom, size.x, size.y - bottom - top};
}

void Canvas::FitAll() {
  const Vector2 size = Size();
  for (Canvas* c : Registry())
    if (RectTransform* rt = c->GetComponent<RectTransform>(); rt && rt->SizeDelta() != size)
      rt->SetSizeDelta(size);
}

void Canvas::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  gameObject()->transform.SetLocalPosition({0.f, 0.f});
  rt->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, Size());
}

void Canvas::OnEnable() {
  enabledOrder = nextOrder++;
  Registry().push_back(this);
  UiSystem::EnsureHooked();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

// Does nothing if OnDisable already removed the canvas; otherwise it keeps a dangling pointer out
// of the registry.
void Canvas::OnDestroy() { std::erase(Registry(), this); }

}  // namespace qf
