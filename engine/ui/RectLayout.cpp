/*
 * Stateless arithmetic for anchored rectangles: Compute turns anchors, pivot, offset and size
 * delta into a size and a pivot position in the parent's space, and SizeDeltaFor reverses the size
 * part.
 */
#include "engine/ui/RectLayout.h"

namespace qf {

Vector2 RectLayout::AnchorReference(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax,
                                    Vector2 pivot) {
  const Vector2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  const Vector2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

RectLayout::Result RectLayout::Compute(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax,
                                       Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
  Result r;
  // Anchors 0 and 1 in a parent 400 wide with a delta of -20 give a width of 380; with equal
  // anchors the delta is the size itself.
  r.size = {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  r.pivotPosition = AnchorReference(parent, anchorMin, anchorMax, pivot) + anchoredPosition;
  return r;
}

Vector2 RectLayout::SizeDeltaFor(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 size) {
  return {size.x - parent.width * (anchorMax.x - anchorMin.x),
          size.y - parent.height * (anchorMax.y - anchorMin.y)};
}

}  // namespace qf
