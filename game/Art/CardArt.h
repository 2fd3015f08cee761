#pragma once
#include "engine/render/Bitmap.h"

// The cards' icons, "card_<id>" for ids 0..31: an emblem on a soft round backdrop, the shape
// chosen by id % 8 and the hue by id, so no two cards share a look.
class CardArt {
 public:
  static constexpr int Count = 32;
  // A square icon `sizeUnits` UI units wide at `density` pixels per unit.
  static qf::Bitmap Draw(int id, float sizeUnits, float density);
};
