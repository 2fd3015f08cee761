#pragma once
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

// The fortune wheel's pieces, drawn at UI density (pixels per logical UI unit):
//   wheelFace    the disc: eight wedges of alternating colours, 45° apart, segment 0's wedge
//                centred straight up and the others following clockwise, inside a studded rim;
//   wheelHub     the cap over the axle;
//   wheelPointer the marker above the wheel, its tip pointing down at the segment that won.
class WheelArt {
 public:
  static constexpr int Segments = 8;
  static const std::vector<std::string>& Names();
  // The logical size (UI units, square) of each piece; an empty bitmap for unknown names.
  static float Size(const std::string& name);
  static qf::Bitmap Draw(const std::string& name, float density);
};
