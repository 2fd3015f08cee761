/*
 * Lays children out in a line in two passes per axis. CalcAlongAxis folds the children's sizes
 * into the group's min, preferred and flexible totals, and SetChildrenAlongAxis reads those totals
 * back to divide the real size. The totals of an axis must therefore be current before children
 * are placed on it. Both passes take each child's numbers from ChildSizes, so they agree on what a
 * child asks for.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis,
                                                 bool controlSize, bool forceExpand, float& min,
                                                 float& preferred, float& flexible) const {
  // An uncontrolled child's sizeDelta serves as both min and preferred, so interpolating between
  // the two later leaves it unchanged.
  if (!controlSize) {
    min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
    preferred = min;
    flexible = 0.f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // This also applies to uncontrolled children: their slot grows, while the child keeps its size
  // and is aligned inside it.
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
  // True when the axis runs across the line: for a column, axis 0 gives true ^ false = true and
  // axis 1 gives true ^ true = false.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto children = RectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      // Across the line the largest child decides. Padding is added to each candidate because the
      // running total already contains it.
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds spacing after each child, one too many: three children 10 apart add 30, of which
  // 20 must stay.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = OwnSize(axis);
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = AlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
  const float innerSize = size - combinedPadding;
  const auto children = RectChildren();
  if (alongOtherAxis) {
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      // A flexible child fills the padded rectangle; any other stops at its preferred size.
      const float space =
          std::max(min, flexible > 0.f ? innerSize : std::min(innerSize, preferred));
      const float start = StartOffset(axis, space);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, space);
      } else {
        const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
        SetChildAlongAxis(*child, axis, start + (space - own) * alignment);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float flexibleShare = 0.f;
  // The totals include padding, so they are compared with the full size and not with innerSize.
  const float surplus = size - TotalPreferredSize(axis);
  if (surplus > 0.f) {
    if (TotalFlexibleSize(axis) == 0.f)
      pos = StartOffset(axis, TotalPreferredSize(axis) - combinedPadding);
    else if (TotalFlexibleSize(axis) > 0.f)
      flexibleShare = surplus / TotalFlexibleSize(axis);
  }
  // With min 100, preferred 200 and size 150 this becomes 0.5, and each child gets the midpoint of
  // its own range. Equal totals leave it 0, which avoids a division by zero.
  float minToPreferred = 0.f;
  if (TotalMinSize(axis) != TotalPreferredSize(axis))
    minToPreferred = std::clamp(
        (size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)), 0.f, 1.f);
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minToPreferred;
    childSize += flexible * flexibleShare;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
      SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
    }
    // Advances by the slot and not by the child's own size, so an uncontrolled child still takes
    // up its full share.
    pos += childSize + spacing;
  }
}

}  // namespace qf
