#pragma once
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

// UI pieces drawn at UI density (pixels per logical UI unit of the 1080 x 1920 layout).
// Panels, buttons, tracks and bars are 9-sliced: `border` is the slice border in pixels.
// Names: panel, panelDark, panelHeader, buttonGreen, buttonBlue, buttonOrange, buttonRed,
// buttonGrey, buttonPink, buttonRound, sliderTrack, sliderFill, sliderKnob, progressBg,
// progressFill, toggleOn, toggleOff, dropdown, scrollBg, tab, badge, white, glow, frame.
class UiArt {
 public:
  static const std::vector<std::string>& Names();
  // `border` receives the 9-slice border in pixels (0 for pieces that are not sliced).
  static qf::Bitmap Draw(const std::string& name, float density, int& border);
};
