/*
 * Shared arithmetic for components that arrange their children: choosing the children to place,
 * storing the totals reported upwards, and turning padding, alignment and free space into offsets
 * from the left or top edge. Axis 0 is horizontal; other values are treated as vertical. The
 * offsets end in the child's RectTransform, which places itself at once.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void LayoutGroup::SetDirty() {
  if (RectTransform* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  if (!gameObject()) return out;
  for (auto& ch : gameObject()->Children()) {
    if (!ch->ActiveInHierarchy()) continue;
    RectTransform* rt = ch->GetComponent<RectTransform>();
    if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  (axis == 0 ? totalMin.x : totalMin.y) = min;
  (axis == 0 ? totalPreferred.x : totalPreferred.y) = preferred;
  (axis == 0 ? totalFlexible.x : totalFlexible.y) = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // The enum value is read as a cell of a 3x3 grid, row by row: 5 is column 2, row 1, which gives
  // 1 on x and 0.5 on y.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::OwnSize(int axis) const {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return 0.f;
  const UiRect r = rt->Rect();
  return axis == 0 ? r.width : r.height;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  // Negative when the content is larger than the group. With a size of 100, a need of 140 and
  // alignment 0.5, the start moves by -20 and the content sticks out evenly on both sides.
  const float surplus = OwnSize(axis) - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(
      axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, axis == 0 ? child.SizeDelta().x : child.SizeDelta().y);
}

}  // namespace qf
