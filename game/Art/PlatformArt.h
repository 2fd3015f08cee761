#pragma once
#include <string>

#include "engine/render/Bitmap.h"

// Platforms, blockers and the gas, for each environment. Every platform kind has its own
// silhouette (length, ends, cracks, segments, arrows) so it reads without colour.
class PlatformArt {
 public:
  enum class Kind { Static, Broken, Short, Moving, Shifting, LongStatic, LongMoving };
  struct Theme {
    std::string name;
    qf::Rgba top, topDark, body, bodyDark, accent, sky0, sky1, sky2;
    int decor = 0;  // 0 grass tufts, 1 snow and icicles, 2 sprinkles
  };

  static const Theme& GetTheme(int environment);
  static int ThemeCount();

  static float Width(Kind kind);  // units
  static constexpr float kHeight = 0.34f;
  static qf::Bitmap Platform(const Theme& theme, Kind kind, float unit);
  // Frames of a broken platform falling apart (0 = just cracked open .. 2 = almost gone).
  static qf::Bitmap BrokenPiece(const Theme& theme, int frame, float unit);
  static qf::Bitmap Blocker(const Theme& theme, float unit);

  static constexpr float kGasWidth = 6.4f, kGasHeight = 4.f;
  // The hazard: a toxic cloud bank with a bubbling wavy top edge (bottom half opaque).
  static qf::Bitmap Gas(int frame, float unit);
};
