#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace qf {

// Keeps its element on the canvas's safe rectangle (Canvas::SafeRect): the part of the screen
// that a phone's notch and home bar leave free. It rewrites the element's anchors (offsets 0) at
// every layout, so its parent must span the whole canvas (a screen's stretched root). Backgrounds
// meant to reach under the notch stay outside it.
class SafeArea : public Component {
 public:
  // Anchors every enabled safe area to the current safe rectangle; marks only those whose
  // rectangle changed. UiTree::LayoutAll calls it before laying out.
  static void ApplyAll();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Apply();
};

}  // namespace qf
