#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectLayout.h"

namespace qf {

// The anchored rectangle of a UI element (see RectLayout for the rules). It drives the object's
// Transform: the local position is the pivot's place in the parent's rectangle. Code may still move
// the Transform directly (a tape moved left, a marker placed at a screen x); the next layout keeps
// the move by folding it into the anchored position. Rotation and scale of the Transform apply to
// drawing and hit testing. UI space: 1 unit = 1 logical pixel of the 1080×1920 canvas, y up.
class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return anchorMin; }
  Vector2 AnchorMax() const { return anchorMax; }
  Vector2 Pivot() const { return pivot; }
  Vector2 AnchoredPosition() const;
  Vector2 SizeDelta() const { return sizeDelta; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);

  // The actual size (anchor span of the parent plus sizeDelta).
  Vector2 Size() const;
  // Keeps the anchors; changes sizeDelta so the size becomes `size`.
  void SetSize(Vector2 size);
  // The rectangle in the element's own space, pivot at the origin.
  UiRect Rect() const;
  // Canvas-space corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector2 out[4]) const;
  // Axis-aligned bounds of the world corners.
  UiRect WorldRect() const;
  bool ContainsWorldPoint(Vector2 p) const;

  // The parent's rectangle (its own space); a parent without a RectTransform counts as an empty
  // rectangle at its origin.
  UiRect ParentRect() const;
  RectTransform* ParentRectTransform() const;
  // Re-applies the anchors to the parent's current rectangle.
  void Layout();
  // Layout() and Rect() given the parent's rectangle (what ParentRect() would return), for walks
  // that lay out a whole tree from the top without recomputing every ancestor's rectangle.
  void LayoutIn(const UiRect& parentRect);
  UiRect RectIn(const UiRect& parentRect) const;

  // Shorthand for building screens: anchors, pivot, position and size in one call.
  RectTransform& Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                       Vector2 sizeDelta);
  // Stretches over the whole parent, inset by `inset` on every side.
  RectTransform& Stretch(float inset = 0.f);

 private:
  void SyncFromTransform() const;
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  mutable Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.f, 100.f};
  mutable Vector2 written{};  // local position the last layout wrote
  mutable bool hasWritten = false;
};

}  // namespace qf
