#pragma once

#include <string>

#include "engine/core/Math.h"

namespace qf {

class GameObject;
class Display;

// Connects the UI to the running Engine and the Display: lays the canvases out after LateUpdate,
// draws them in the Display's UI pass and turns mouse and touch events into EventSystem pointers.
// Hooks itself up when the first canvas is enabled and follows a new Engine or Display.
class UiSystem {
 public:
  static void EnsureHooked();
  // Output pixels (of the Display) → canvas units, and back.
  static Vector2 OutputToCanvas(Vector2 pixel, const Display& display);
  static Vector2 CanvasToOutput(Vector2 canvas, const Display& display);
};

namespace ui {

// The first active and visible UI element named `name` in drawing order, or nullptr.
GameObject* FindVisible(const std::string& name);
// The first active UI element named `name` (visible or not), or nullptr.
GameObject* FindActive(const std::string& name);
// The text shown by an element: its own Text, else the first Text below it; "" if none.
std::string TextOf(const GameObject& element);
// Taps the centre of the element's rectangle through the event system, as a player would (so
// whatever lies on top there gets the tap). False when the element has no rectangle.
bool Tap(const GameObject& element);

}  // namespace ui
}  // namespace qf
