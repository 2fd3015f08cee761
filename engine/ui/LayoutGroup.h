#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSizeSource.h"
#include "engine/ui/TextAnchor.h"

namespace qf {

class RectTransform;

// Space kept free inside a rectangle's edges (UI units).
struct RectOffset {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

// Base of the components that place their children: the active children with a RectTransform,
// in order, except those whose LayoutElement ignores layout. Children are placed from the top
// left of the padded rectangle; what space is left over is shared by childAlignment. The group
// reports the sizes its children need (padding included) to the layout above it. Changing a
// setting schedules a rebuild; the group never lays out on its own every frame.
class LayoutGroup : public Component, public LayoutSizeSource, public LayoutController {
 public:
  const RectOffset& Padding() const { return padding; }
  void SetPadding(RectOffset p) { Set(padding, p); }
  TextAnchor ChildAlignment() const { return childAlignment; }
  void SetChildAlignment(TextAnchor a) { Set(childAlignment, a); }

  float MinWidth() const override { return totalMin.x; }
  float PreferredWidth() const override { return totalPreferred.x; }
  float FlexibleWidth() const override { return totalFlexible.x; }
  float MinHeight() const override { return totalMin.y; }
  float PreferredHeight() const override { return totalPreferred.y; }
  float FlexibleHeight() const override { return totalFlexible.y; }
  int LayoutPriority() const override { return 0; }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 protected:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();
  // The children this group places (valid during a rebuild only).
  std::vector<RectTransform*> RectChildren() const;
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float TotalMinSize(int axis) const { return axis == 0 ? totalMin.x : totalMin.y; }
  float TotalPreferredSize(int axis) const {
    return axis == 0 ? totalPreferred.x : totalPreferred.y;
  }
  float TotalFlexibleSize(int axis) const { return axis == 0 ? totalFlexible.x : totalFlexible.y; }
  // 0, 0.5 or 1: how much of the free space goes before the children on the axis (from the left
  // on x, from the top on y).
  float AlignmentOnAxis(int axis) const;
  // Offset from the start edge (left / top) of content needing `requiredSpaceWithoutPadding`.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float OwnSize(int axis) const;
  // Places the child `pos` in from the left (x) or top (y) edge, `size` long or keeping its own.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

 private:
  Vector2 totalMin{}, totalPreferred{}, totalFlexible{};
};

}  // namespace qf
