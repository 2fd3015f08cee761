#pragma once
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

// Particle sprites and effect graphics; white or light so particle colours tint them.
// Names: fxDot, fxPuff, fxSpark, fxRing, fxFlame, fxFeather, shieldBubble, fxArrowDown,
// fxCrush, fxSpringGlow, fxGasPushback (in colour: the dropper's lower-lava effect).
class EffectArt {
 public:
  static const std::vector<std::string>& Names();
  static float Size(const std::string& name);  // units
  static qf::Bitmap Draw(const std::string& name, float unit);
};
