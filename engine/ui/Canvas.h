#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectLayout.h"

namespace qf {

// The root of a UI tree: its object spans the logical screen (bottom-left at 0, y up) and is drawn
// after the world over the whole output. The logical screen is the 1080×1920 reference grown
// along one axis to the output's shape (Size()): a phone taller than 9:16 gets a taller canvas,
// a wider window a wider one, so an element anchored to an edge follows that edge and the
// reference area always fits. Canvases draw in ascending sorting
// order (ties: the order they were enabled); pointer input tries them the other way round. Put
// the canvas on a root object (it ignores any parent).
class Canvas : public Component {
 public:
  static constexpr float kWidth = 1080.f, kHeight = 1920.f;  // the reference size

  // The logical size of every canvas for the main Display's output; the reference size without
  // a display.
  static Vector2 Size();
  // The part of the logical screen that the display's safe-area insets leave (canvas units,
  // y up); the whole screen without a display or insets.
  static UiRect SafeRect();
  // Gives every canvas the current Size(); only a changed size marks anything for layout.
  // UiTree::LayoutAll calls it.
  static void FitAll();

  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }

  // Enabled canvases in drawing order.
  static std::vector<Canvas*> All();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int sortingOrder = 0;
  uint64_t enabledOrder = 0;
};

// Clips the drawing and the pointer input of everything below it to its own rectangle (axis
// aligned; the viewport of a scroll view).
class RectMask2D : public Component {};

}  // namespace qf
