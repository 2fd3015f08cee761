#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutSizeSource.h"

namespace qf {

// Sizes set by hand for the layout group the element sits in (or its own ContentSizeFitter).
// Every size starts unset (-1) and then leaves the word to the element's other sources (a text,
// a nested group). IgnoreLayout takes the element out of its parent group altogether: the group
// neither places it nor counts it. A priority above the others' (they have 0) makes these
// values win.
class LayoutElement : public Component, public LayoutSizeSource {
 public:
  bool IgnoreLayout() const { return ignoreLayout; }
  void SetIgnoreLayout(bool v);
  float MinWidth() const override { return minWidth; }
  float MinHeight() const override { return minHeight; }
  float PreferredWidth() const override { return preferredWidth; }
  float PreferredHeight() const override { return preferredHeight; }
  float FlexibleWidth() const override { return flexibleWidth; }
  float FlexibleHeight() const override { return flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }
  void SetMinWidth(float v) { Set(minWidth, v); }
  void SetMinHeight(float v) { Set(minHeight, v); }
  void SetPreferredWidth(float v) { Set(preferredWidth, v); }
  void SetPreferredHeight(float v) { Set(preferredHeight, v); }
  void SetFlexibleWidth(float v) { Set(flexibleWidth, v); }
  void SetFlexibleHeight(float v) { Set(flexibleHeight, v); }
  void SetLayoutPriority(int v);

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  void Set(float& field, float v);
  void SetDirty();
  bool ignoreLayout = false;
  float minWidth = -1.f, minHeight = -1.f;
  float preferredWidth = -1.f, preferredHeight = -1.f;
  float flexibleWidth = -1.f, flexibleHeight = -1.f;
  int layoutPriority = 1;
};

}  // namespace qf
