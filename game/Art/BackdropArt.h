#pragma once
#include "engine/render/Bitmap.h"

// Full-view backgrounds for each environment: a sky gradient with soft scenery. Drawn at a
// lower density than sprites (they are smooth and get stretched with linear filtering).
class BackdropArt {
 public:
  static constexpr float kWidth = 6.f, kHeight = 10.8f;  // units: wider and taller than the view
  static qf::Bitmap Background(int environment, float unit);
  // A puffy cloud decoration (white), for parallax layers and menus.
  static qf::Bitmap Cloud(float unit);
};
