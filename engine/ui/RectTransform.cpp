/*
 * Keeps an element's anchors, pivot, offset and size delta in step with its object's transform.
 * Setters store their values and place the element at once through LayoutIn; when something other
 * than the offset changed, Resized also flags it for the next LayoutRebuilder walk and schedules
 * its layout chain. Code elsewhere may move the transform directly, so `written` remembers the
 * position last stored here and SyncFromTransform adds the difference to the offset. Sizes are not
 * cached: Rect computes them through the chain of parents.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace qf {

RectTransform* RectTransform::ParentRectTransform() const {
  GameObject* g = gameObject();
  GameObject* p = g ? g->Parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() const {
  if (RectTransform* p = ParentRectTransform()) return p->Rect();
  // Without a parent rectangle the anchors span nothing, so the element's size is its sizeDelta.
  return {};
}

void RectTransform::SyncFromTransform() const {
  // Before the first placement the transform's position says nothing about the offset.
  if (!hasWritten || !gameObject()) return;
  const Vector2 now = gameObject()->transform.LocalPosition();
  if (now != written) {
    // Last placed at x 10 and since moved to 15, the element gains 5 in its offset and so keeps
    // the move when it is placed again.
    anchoredPosition += now - written;
    written = now;
  }
}

Vector2 RectTransform::AnchoredPosition() const {
  SyncFromTransform();
  return anchoredPosition;
}

void RectTransform::Layout() { LayoutIn(ParentRect()); }

void RectTransform::LayoutIn(const UiRect& parentRect) {
  // Must come before the position is written, or a move made on the transform would be lost.
  SyncFromTransform();
  const auto r =
      RectLayout::Compute(parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
  if (GameObject* g = gameObject()) {
    g->transform.SetLocalPosition(r.pivotPosition);
    written = r.pivotPosition;
    hasWritten = true;
  }
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  const bool changed = min != anchorMin || max != anchorMax;
  anchorMin = min;
  anchorMax = max;
  Layout();
  if (changed) Resized();
}

void RectTransform::SetPivot(Vector2 v) {
  const bool changed = v != pivot;
  pivot = v;
  Layout();
  if (changed) Resized();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  const bool changed = v != sizeDelta;
  sizeDelta = v;
  Layout();
  if (changed) Resized();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Absorbs an outside move before the offset is replaced; otherwise Layout would add that move on
  // top of `v`. Resized is not needed, since the offset does not affect the size.
  SyncFromTransform();
  anchoredPosition = v;
  Layout();
}

Vector2 RectTransform::Size() const {
  return RectLayout::Compute(ParentRect(), anchorMin, anchorMax, pivot, {}, sizeDelta).size;
}

void RectTransform::SetSize(Vector2 size) {
  SetSizeDelta(RectLayout::SizeDeltaFor(ParentRect(), anchorMin, anchorMax, size));
}

UiRect RectTransform::Rect() const { return RectIn(ParentRect()); }

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
  const Vector2 s =
      RectLayout::Compute(parentRect, anchorMin, anchorMax, pivot, {}, sizeDelta).size;
  // The origin is the pivot: a width of 100 with pivot 0.5 runs from -50 to 50.
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  const UiRect r = Rect();
  // Clockwise from the lower left corner, with y up.
  const Vector2 local[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i)
    out[i] = gameObject() ? gameObject()->transform.TransformPoint(local[i]) : local[i];
}

UiRect RectTransform::WorldRect() const {
  Vector2 c[4];
  GetWorldCorners(c);
  // The box around all four corners, so a rotated element gets a larger one: a square of 100
  // turned by 45 degrees yields about 141 each way.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
  if (!gameObject()) return false;
  const Vector2 s = gameObject()->transform.LossyScale();
  // A zero scale cannot be inverted, and an element shrunk to nothing contains no point.
  if (s.x == 0.f || s.y == 0.f) return false;
  return Rect().Contains(gameObject()->transform.InverseTransformPoint(p));
}

RectTransform& RectTransform::Place(Vector2 aMin, Vector2 aMax, Vector2 p, Vector2 pos,
                                    Vector2 delta) {
  const bool changed = aMin != anchorMin || aMax != anchorMax || p != pivot || delta != sizeDelta;
  anchorMin = aMin;
  anchorMax = aMax;
  pivot = p;
  SyncFromTransform();
  anchoredPosition = pos;
  sizeDelta = delta;
  Layout();
  if (changed) Resized();
  return *this;
}

RectTransform& RectTransform::Stretch(float inset) {
  // The delta covers both sides: an inset of 10 in a parent 400 wide leaves 380, centred.
  return Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float a = end ? 1.f : 0.f;
  Vector2 lo = anchorMin, hi = anchorMax, delta = sizeDelta;
  // Done before the copy, so that Layout finds no outside move left to add to the position
  // computed for the edge. The other axis keeps its anchors, offset and size.
  SyncFromTransform();
  Vector2 pos = anchoredPosition;
  (axis == 0 ? lo.x : lo.y) = a;
  (axis == 0 ? hi.x : hi.y) = a;
  (axis == 0 ? delta.x : delta.y) = size;
  const float p = axis == 0 ? pivot.x : pivot.y;
  (axis == 0 ? pos.x : pos.y) = end ? -inset - size * (1.f - p) : inset + size * p;
  const bool changed = lo != anchorMin || hi != anchorMax || delta != sizeDelta;
  anchorMin = lo;
  anchorMax = hi;
  sizeDelta = delta;
  anchoredPosition = pos;
  Layout();
  if (changed) Resized();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const UiRect parent = ParentRect();
  Vector2 delta = sizeDelta;
  if (axis == 0)
    delta.x = size - parent.width * (anchorMax.x - anchorMin.x);
  else
    delta.y = size - parent.height * (anchorMax.y - anchorMin.y);
  // An unchanged delta returns without placing or marking anything.
  if (delta != sizeDelta) SetSizeDelta(delta);
}

void RectTransform::MarkPlaceDirty() {
  placeDirty = true;
  LayoutRebuilder::MarkSubtreeDirty(*this);
}

void RectTransform::Resized() {
  // Both marks are needed: during a rebuild the second does nothing, while the first still brings
  // the next visit to this element and its children.
  MarkPlaceDirty();
  LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnAttached() {
  MarkPlaceDirty();
  LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// Groups place active children only, so showing or hiding an element changes the layout around it.
void RectTransform::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }
void RectTransform::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }
// Marks the old parent's chain while it can still be reached; OnTransformParentChanged then marks
// the new one.
void RectTransform::OnBeforeTransformParentChanged() {
  LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnTransformParentChanged() {
  MarkPlaceDirty();
  LayoutRebuilder::MarkLayoutForRebuild(*this);
}

}  // namespace qf
