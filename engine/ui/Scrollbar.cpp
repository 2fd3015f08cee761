/*
 * Keeps a value and a handle size, both 0..1, and shows them by setting the handle's anchors
 * inside its parent. Value changes go through Set, which snaps, stores, redraws and then raises
 * the event if asked. A press fixes grabOffset, and the drags after it reuse that in MoveHandleTo.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qf {

RectTransform* Scrollbar::HandleRect() const { return handleRect.Get(); }

void Scrollbar::SetHandleRect(RectTransform* r) {
  handleRect = r;
  UpdateVisuals();
}

float Scrollbar::Snap(float v) const {
  v = std::clamp(v, 0.f, 1.f);
  // Five steps give stops 0.25 apart: 0.6 * 4 = 2.4 rounds to 2, which is 0.5. With 0 or 1 steps
  // the value stays continuous.
  if (numberOfSteps > 1) {
    const float steps = static_cast<float>(numberOfSteps - 1);
    v = std::round(v * steps) / steps;
  }
  return v;
}

void Scrollbar::Set(float v, bool notify) {
  // Clamping lets NaN through, and it would then reach the anchors.
  if (std::isnan(v)) return;
  v = Snap(v);
  const bool changed = v != value;
  value = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(value);
}

void Scrollbar::SetSize(float s) {
  if (std::isnan(s)) return;
  size = std::clamp(s, 0.f, 1.f);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  numberOfSteps = std::max(0, n);
  // The current value may lie between the new stops, so it is snapped again and listeners hear of
  // it.
  Set(value, true);
}

void Scrollbar::SetDirection(Direction d) {
  direction = d;
  UpdateVisuals();
}

void Scrollbar::Start() {
  Selectable::Start();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.Get();
  if (!h) return;
  // The handle travels only the length it does not fill. Value 0.25 with size 0.2 gives 0.2..0.4,
  // or 0.6..0.8 when reversed.
  const float movement = value * (1.f - size);
  const float lo = Reversed() ? 1.f - movement - size : movement;
  Vector2 min{0.f, 0.f}, max{1.f, 1.f};
  (Axis() == 0 ? min.x : min.y) = lo;
  (Axis() == 0 ? max.x : max.y) = lo + size;
  h->SetAnchors(min, max);
}

void Scrollbar::MoveHandleTo(Vector2 position) {
  RectTransform* h = handleRect.Get();
  RectTransform* area = h ? h->ParentRectTransform() : nullptr;
  if (!area || !IsInteractable()) return;
  const UiRect r = area->Rect();
  const int axis = Axis();
  const float length = axis == 0 ? r.width : r.height;
  const float travel = length * (1.f - size);
  if (travel <= 0.f) return;
  const Vector2 local = area->gameObject()->transform.InverseTransformPoint(position);
  const float along = (axis == 0 ? local.x - r.x : local.y - r.y) - grabOffset;
  // On a length of 200 with size 0.2, the travel is 160 and a pointer at 100 gives (100 - 20) /
  // 160 = 0.5. Positions beyond the ends are clamped by Set.
  const float t = (along - length * size * 0.5f) / travel;
  SetValue(Reversed() ? 1.f - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  grabOffset = 0.f;
  RectTransform* h = handleRect.Get();
  RectTransform* area = h ? h->ParentRectTransform() : nullptr;
  if (!area) return;
  if (h->ContainsWorldPoint(e.position)) {
    // Grabbed on the handle: it keeps its place under the finger.
    const Vector2 local = area->gameObject()->transform.InverseTransformPoint(e.position);
    const UiRect hr = h->RectIn(area->Rect());
    const Vector2 centre = h->gameObject()->transform.LocalPosition() + hr.Center();
    grabOffset = Axis() == 0 ? local.x - centre.x : local.y - centre.y;
    return;
  }
  MoveHandleTo(e.position);
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) { MoveHandleTo(e.position); }

}  // namespace qf
