#pragma once

#include "engine/core/Math.h"

namespace qf {

// An axis-aligned rectangle in UI units (y up): min corner and size.
struct UiRect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const UiRect&) const = default;
};

// The anchored-rectangle rules. Anchors are fractions of the parent rectangle (min corner and max
// corner); the pivot is a fraction of the element's own rectangle. The element's size is the
// anchors' span of the parent plus sizeDelta; its pivot sits at the anchors' reference point (the
// anchor span blended by the pivot) plus anchoredPosition.
class RectLayout {
 public:
  struct Result {
    Vector2 pivotPosition;  // in the parent's space
    Vector2 size;
    // The element's rectangle in its own space (pivot at the origin).
    UiRect LocalRect(Vector2 pivot) const {
      return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
  };

  static Result Compute(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta);
  // The anchors' reference point: where the pivot sits when anchoredPosition is zero.
  static Vector2 AnchorReference(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 pivot);
  // The sizeDelta that gives the element `size` under the given anchors.
  static Vector2 SizeDeltaFor(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax,
                              Vector2 size);
};

}  // namespace qf
