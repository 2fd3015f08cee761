#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectLayout.h"

namespace qf {

// The anchored rectangle of a UI element (see RectLayout for the rules). It drives the object's
// Transform: the local position is the pivot's place in the parent's rectangle. Code may still move
// the Transform directly (a tape moved left, a marker placed at a screen x); the next layout keeps
// the move by folding it into the anchored position. Rotation and scale of the Transform apply to
// drawing and hit testing. UI space: 1 unit = 1 logical pixel of the canvas (Canvas::Size), y up.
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
  RectTransform& Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 anchoredPosition, Vector2 sizeDelta);
  // Stretches over the whole parent, inset by `inset` on every side.
  RectTransform& Stretch(float inset = 0.f);

  enum class Edge { Left, Right, Top, Bottom };
  // Anchors the element to one edge of its parent on that edge's axis, `inset` in from it and
  // `size` long (what layout groups do to their children).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Keeps the anchors; sets the size along one axis (0 = x, 1 = y).
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Layout bookkeeping: the setters above mark what they change, and UiTree::LayoutAll re-applies
  // only the marked parts of the tree (see LayoutRebuilder).
  void OnEnable() override;
  void OnDisable() override;
  void OnBeforeTransformParentChanged() override;
  void OnTransformParentChanged() override;

 protected:
  void OnAttached() override;

 private:
  friend class LayoutRebuilder;
  // After a change of anchors, pivot or size: the children's places and the layout around.
  void Resized();
  void MarkPlaceDirty();
  bool placeDirty = true;    // own place must be re-applied to the parent's rectangle
  bool subtreeDirty = true;  // this element or one below it awaits layout
  bool rebuildRoot = false;  // layout controllers from here down must run
  bool laidOut = false;
  UiRect laidOutRect{};  // own rectangle as the last layout walk saw it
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
