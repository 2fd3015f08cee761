#pragma once

namespace qf {

// A component that sets rectangles during a layout rebuild: a layout group sets its children's, a
// ContentSizeFitter its own. The rebuild calls every controller's SetLayoutHorizontal, parents
// before children, then every SetLayoutVertical, so heights may depend on the widths just set.
// Controllers that size their own rectangle run before the others on the same object.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  virtual bool ControlsOwnRect() const { return false; }
};

}  // namespace qf
