#pragma once

namespace qf {

// What an element tells the layout about its size on each axis: the least it needs (min), what it
// would like (preferred) and how eagerly it takes space left over (flexible, a relative weight).
// A negative value says "no opinion"; of several sources on one object the one with the highest
// LayoutPriority that has an opinion wins (ties: the largest value). Implemented by LayoutElement
// (set by hand), the layout groups (from their children); a Text reports its text's size.
class LayoutSizeSource {
 public:
  virtual ~LayoutSizeSource() = default;
  // Called by the rebuild, children before parents, all widths before all heights: a source that
  // derives its sizes from others computes them here.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1.f; }
  virtual float PreferredWidth() const { return -1.f; }
  virtual float FlexibleWidth() const { return -1.f; }
  virtual float MinHeight() const { return -1.f; }
  virtual float PreferredHeight() const { return -1.f; }
  virtual float FlexibleHeight() const { return -1.f; }
  virtual int LayoutPriority() const { return 1; }
};

}  // namespace qf
