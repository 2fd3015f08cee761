#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace qf {

class GameObject;

// Routes pointers to UI components. Positions are canvas units (y up). Mouse and touch reach it
// through UiSystem; scripts and tests call it directly. Handlers are held by Ref, so an element
// destroyed mid-press simply receives nothing more. Main thread only.
class EventSystem {
 public:
  static constexpr float kDragThreshold = 12.f;  // canvas units a press may wander before it drags

  static void PointerDown(int pointerId, Vector2 position);
  static void PointerMove(int pointerId, Vector2 position);
  static void PointerUp(int pointerId, Vector2 position);
  // A press and release at one point, as a tap (what `tap NAME` does).
  static void Click(Vector2 position);
  static void Scroll(Vector2 position, Vector2 delta);
  // Releases every pointer without clicks (focus loss, scene changes, tests).
  static void CancelAll();
  static bool AnyPointerDown();
  // Presses since start-up, wherever they landed (a tap counts one): a short effect compares it
  // with its own start to end early at the player's tap.
  static uint64_t PressCount() { return pressCount; }
  // Where the last press landed (canvas units, as the positions given here).
  static Vector2 LastPressPosition() { return lastPress; }

  // The component under `position` that would take a press / a drag.
  static Component* PressTargetAt(Vector2 position);
  static Component* DragTargetAt(Vector2 position);

 private:
  struct Pointer {
    PointerEventData data;
    Ref<Component> press;
    Ref<Component> drag;
  };
  static std::map<int, Pointer>& Pointers();
  static inline uint64_t pressCount = 0;
  static inline Vector2 lastPress{0.f, 0.f};
};

}  // namespace qf
