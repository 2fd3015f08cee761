#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectLayout.h"

namespace qf {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Clamped };

// A scrolling view: the player drags its content inside the viewport (by default its own
// rectangle, which should carry a RectMask2D). With Clamped movement the content never leaves the
// viewport uncovered; content smaller than the viewport sticks to its top (left). After a drag the
// content glides on and slows down (inertia, real time). Code sets the content's place through
// the content's anchored position (zero = the designed start) or NormalizedPosition.
class ScrollRect : public Component, public PointerHandler {
 public:
  Event<Vector2> onValueChanged;  // raised with NormalizedPosition() when the content moves

  void SetContent(RectTransform* c) { content = c; }
  RectTransform* Content() const;
  void SetViewport(RectTransform* v) { viewport = v; }
  RectTransform* Viewport() const;
  bool Horizontal() const { return horizontal; }
  bool Vertical() const { return vertical; }
  void SetHorizontal(bool v) { horizontal = v; }
  void SetVertical(bool v) { vertical = v; }
  MovementType Movement() const { return movement; }
  void SetMovementType(MovementType m) { movement = m; }
  bool Inertia() const { return inertia; }
  void SetInertia(bool v) { inertia = v; }
  // Velocity kept per second of gliding (0.135: stops within about a second).
  void SetDecelerationRate(float r) { decelerationRate = r; }
  Vector2 Velocity() const { return velocity; }
  void StopMovement() { velocity = {}; }
  bool IsDragging() const { return dragging; }

  // Scroll bars bound both ways: they show where the content is and how much of it the viewport
  // shows, and dragging them scrolls (a vertical bar runs BottomToTop). nullptr unbinds.
  void SetHorizontalScrollbar(Scrollbar* s);
  void SetVerticalScrollbar(Scrollbar* s);
  Scrollbar* HorizontalScrollbar() const;
  Scrollbar* VerticalScrollbar() const;

  // 0..1 per axis: x 0 = left end shown, y 1 = top end shown.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  // Moves the content by `delta` canvas units, then clamps; returns the movement applied.
  Vector2 MoveContent(Vector2 delta);
  // The correction that would bring the content back inside the limits (zero when inside).
  Vector2 ClampOffset() const;

  bool WantsDrag() const override { return true; }
  bool WantsScroll() const override { return true; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(Vector2 delta) override;
  void LateUpdate() override;
  void OnDisable() override;

  // Offset along one axis that keeps content [cMin, cMax] covering view [vMin, vMax]; smaller
  // content aligns its max end (top) when alignMax, else its min end (left).
  static float ClampAxis(float vMin, float vMax, float cMin, float cMax, bool alignMax);

 private:
  Vector2 Mask(Vector2 v) const { return {horizontal ? v.x : 0.f, vertical ? v.y : 0.f}; }
  void Notify();
  void Bind(Ref<Scrollbar>& slot, ListenerId& listener, Scrollbar* s, int axis);
  void UpdateScrollbars();
  Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
  ListenerId horizontalListener = 0, verticalListener = 0;
  Ref<RectTransform> content, viewport;
  bool horizontal = false, vertical = true;
  MovementType movement = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vector2 velocity{};
  bool dragging = false;
  Vector2 lastDragPosition{};
};

}  // namespace qf
