#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace qf {

// The root of a UI tree: its object spans the logical 1080×1920 screen (bottom-left at 0, y up)
// and is drawn after the world, letterboxed into the output. Canvases draw in ascending sorting
// order (ties: the order they were enabled); pointer input tries them the other way round. Put
// the canvas on a root object (it ignores any parent).
class Canvas : public Component {
 public:
  static constexpr float kWidth = 1080.f, kHeight = 1920.f;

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
