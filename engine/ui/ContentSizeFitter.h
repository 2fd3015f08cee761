#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

namespace qf {

// Sizes its own rectangle to what the element reports (its group's children, its text, its
// LayoutElement) on each axis where the fit is not Unconstrained; the anchors are kept, so the
// rectangle grows away from its pivot (a list's content anchored to the top grows downwards).
class ContentSizeFitter : public Component, public LayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return horizontalFit; }
  void SetHorizontalFit(FitMode m);
  FitMode VerticalFit() const { return verticalFit; }
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool ControlsOwnRect() const override { return true; }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  void Fit(int axis);
  void SetDirty();
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace qf
