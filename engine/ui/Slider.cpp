/*
 * Converts between a number in a range, a pointer position and the anchors of two rectangles.
 * Pointer input and the setters for value, range and rounding all pass through Set, which clamps,
 * stores, redraws and only then raises the event, so listeners see a slider that is already up to
 * date.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qf {

float Slider::Clamp(float v) const {
  // A range may run backwards, and std::clamp requires its low bound first, hence the min and max.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  const bool changed = v != value;
  value = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(value);
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  // The old value is fitted to the new range: 0.8 under a range of 0 to 0.5 becomes 0.5 and raises
  // the event.
  Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers = v;
  Set(value, true);
}

float Slider::NormalizedValue() const {
  // Equal ends would divide by zero. A reversed range works: 7 between 10 and 0 gives -3 / -10 =
  // 0.3.
  return maxValue == minValue ? 0.f
                              : std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect = r;
  UpdateVisuals();
}

void Slider::Start() {
  Selectable::Start();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (RectTransform* f = fillRect.Get()) f->SetAnchors({0.f, 0.f}, {t, 1.f});
  if (RectTransform* h = handleRect.Get()) h->SetAnchors({t, 0.f}, {t, 1.f});
}

void Slider::SetFromPointer(Vector2 position) {
  // The handle's travel (its parent's rectangle) maps to the range, so the knob stays under the
  // finger; without a handle the fill's area or the slider itself does.
  RectTransform* rt = nullptr;
  if (RectTransform* h = handleRect.Get()) rt = h->ParentRectTransform();
  if (!rt)
    if (RectTransform* f = fillRect.Get()) rt = f->ParentRectTransform();
  if (!rt) rt = GetComponent<RectTransform>();
  if (!rt || !IsInteractable()) return;
  const UiRect r = rt->Rect();
  if (r.width <= 0.f) return;
  // With r.x = -100 and width 200, a local x of 50 gives t = 0.75, which is 7.5 in a range of 0 to
  // 10.
  const Vector2 local = rt->gameObject()->transform.InverseTransformPoint(position);
  const float t = std::clamp((local.x - r.x) / r.width, 0.f, 1.f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

// No check is needed here, because SetFromPointer itself refuses while the slider is not
// interactable.
void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace qf
