#pragma once

#include "engine/ui/LayoutGroup.h"

namespace qf {

// Children in one row or column, `spacing` apart. On each axis:
//  - childControl (width / height): the group sets the children's sizes from what they report
//    (min, preferred, flexible); otherwise it only places them at their own sizes.
//  - childForceExpand: children take a share of the free space as if each were at least 1
//    flexible.
// Along the row, sizes go from min towards preferred as space allows, and space beyond the
// preferred total goes to the flexible children in proportion; without any, the whole row is
// placed by childAlignment. Across the row, each child spans the padded rectangle (flexible) or
// its preferred size, and is aligned by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing; }
  void SetSpacing(float v) { Set(spacing, v); }
  bool ChildControlWidth() const { return childControlWidth; }
  void SetChildControlWidth(bool v) { Set(childControlWidth, v); }
  bool ChildControlHeight() const { return childControlHeight; }
  void SetChildControlHeight(bool v) { Set(childControlHeight, v); }
  bool ChildForceExpandWidth() const { return childForceExpandWidth; }
  void SetChildForceExpandWidth(bool v) { Set(childForceExpandWidth, v); }
  bool ChildForceExpandHeight() const { return childForceExpandHeight; }
  void SetChildForceExpandHeight(bool v) { Set(childForceExpandHeight, v); }

 protected:
  // `isVertical`: the children follow each other along y.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                  float& min, float& preferred, float& flexible) const;
  float spacing = 0.f;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
};

}  // namespace qf
