#pragma once

namespace qf {

class RectTransform;

// The sizes an element reports to the layout, from its LayoutSizeSource components and its Text
// (axis 0 = width, 1 = height). Sources of inactive or disabled components are not asked.
// Group sizes are those of the last rebuild.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  // Never less than the min size.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // An enabled LayoutElement with IgnoreLayout: groups leave the element where it is.
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace qf
