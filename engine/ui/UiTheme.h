#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace qf {

// The look UiBuilder gives new elements: the game installs its art kit's pieces at start-up; any
// sprite left empty draws as a plain rounded-less colour block.
struct UiTheme {
  SpritePtr panel, panelDark, button, buttonAlt, sliderTrack, sliderFill, sliderKnob, dropdown,
      scrollBg, white;
  Color text{0.16f, 0.13f, 0.22f, 1.f};  // dark plum on light panels
  Color lightText{1.f, 1.f, 1.f, 1.f};   // on buttons and dark panels
  Color panelColor{1.f, 0.97f, 0.9f, 1.f};
  Color buttonColor{0.36f, 0.75f, 0.36f, 1.f};
  Color trackColor{0.82f, 0.78f, 0.72f, 1.f};
  Color fillColor{1.f, 0.7f, 0.2f, 1.f};
  Color dim{0.05f, 0.03f, 0.1f, 0.6f};  // popup backgrounds
  float borderScale = 1.f;              // Image::PixelsPerUnitMultiplier for sliced pieces

  static UiTheme& Current();
};

}  // namespace qf
