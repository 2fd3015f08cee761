#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace qf {

class RectTransform;

// A bar with a handle that shows and sets a position 0..1 along it. The handle's rectangle is
// anchored inside its parent (the sliding area): Size (0..1) is its share of the length, Value
// where it sits (0 = the start of Direction). Dragging the handle moves it with the pointer;
// pressing the bar beside the handle brings the handle's centre there. With NumberOfSteps > 1 the
// value snaps to that many evenly spaced stops. onValueChanged is raised for changes by the
// player or SetValue, not by SetValueWithoutNotify. Bound to a ScrollRect, it follows and moves
// the content (ScrollRect::SetVerticalScrollbar).
class Scrollbar : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;

  Scrollbar() { pressedScale = 1.f; }  // the value maps to the pointer: the bar must not shrink

  float Value() const { return value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float Size() const { return size; }
  void SetSize(float s);
  int NumberOfSteps() const { return numberOfSteps; }
  void SetNumberOfSteps(int n);
  Direction GetDirection() const { return direction; }
  void SetDirection(Direction d);
  void SetHandleRect(RectTransform* r);
  RectTransform* HandleRect() const;

  bool WantsDrag() const override { return true; }
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Start() override;

 private:
  int Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  }
  bool Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }
  float Snap(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  // Moves the handle so that its centre, less the grab offset, is under `position`.
  void MoveHandleTo(Vector2 position);
  float value = 0.f, size = 0.2f;
  int numberOfSteps = 0;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> handleRect;
  float grabOffset =
      0.f;  // pointer minus handle centre along the axis, in the sliding area's units
};

}  // namespace qf
