#pragma once

#include "engine/core/Math.h"

namespace qf {

// One pointer (the mouse, a finger, or a scripted tap) in canvas units.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // since the previous event of this pointer
  bool dragging = false;
  bool canceled = false;  // the press turned into another element's drag: no click follows
};

// Pointer callbacks of UI components (buttons, sliders, scroll views). The event system finds,
// from the topmost raycast target under the pointer upwards, the first component that wants
// presses and the first that wants drags. A press whose pointer moves further than the drag
// threshold becomes a drag; if another component takes the drag, the press is cancelled.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool WantsPress() const { return false; }
  virtual bool WantsDrag() const { return false; }
  virtual bool WantsScroll() const { return false; }
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  // Mouse wheel: `delta` in canvas units, y positive = content moves up.
  virtual void OnScroll(Vector2 /*delta*/) {}
};

}  // namespace qf
