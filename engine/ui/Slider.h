#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace qf {

class RectTransform;

// A horizontal value control from MinValue (left) to MaxValue (right). The fill rectangle is
// stretched from the left to the value; the handle rectangle is anchored at the value. Pressing or
// dragging anywhere on the slider moves the value under the pointer. onValueChanged is raised for
// every change made by the player or by SetValue, not by SetValueWithoutNotify.
class Slider : public Selectable {
 public:
  Event<float> onValueChanged;

  Slider() { pressedScale = 1.f; }  // the value maps to the pointer: the slider must not shrink

  float Value() const { return value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool v);
  float NormalizedValue() const;
  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);

  bool WantsDrag() const override { return true; }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Start() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 position);
  float value = 0.f, minValue = 0.f, maxValue = 1.f;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect, handleRect;
};

}  // namespace qf
