#pragma once

#include <string>
#include <vector>

#include "engine/ui/RectLayout.h"

namespace qf {

class Bitmap;
class Display;
class GameObject;

// What a player would stumble over on one screen, measured on its laid-out tree and its rendered
// frame.
struct LayoutFinding {
  enum class Kind {
    TextDoesNotFit,  // the text overflows its box at its smallest allowed size, or touches the
                     // edges of the control it labels
    Overlap,         // a text or icon is drawn over or under an element it does not belong to
    ControlCovered,  // a tap at a control's centre would land on another element
    OutsideScreen,   // a text, icon or control reaches outside the screen
    InSafeInsets,    // ... or into the notch or home-bar band although it is kept in the safe area
    LowContrast,     // a text stands out less than 4.5:1 (large text 3:1) from what is behind it
    SmallTapTarget,  // a control is smaller than 44 points (115 canvas units) across
  };
  Kind kind = Kind::Overlap;
  std::string element;  // path of names from the canvas root
  std::string other;    // the element it collides with, where there is one
  std::string detail;   // one readable line with the measured figures
  UiRect rect;          // canvas units (y up) of what to look at: both elements where two meet
};

const char* LayoutFindingKindName(LayoutFinding::Kind kind);

// Checks the screen below `screen` (its own texts, icons and controls) against everything drawn
// on every enabled canvas, as the last layout placed it. An overlap that a screen file declares
// (LayoutHints on either element or on an ancestor of it, naming the other or an ancestor of the
// other) passes; rotated elements (a wheel's labels) are only checked for contrast and fit.
//
// Contrast needs `background`: the frame as rendered with the screen's texts hidden (see
// HideTexts), in the pixels of `display`; with either null it is not measured.
class LayoutCheck {
 public:
  static constexpr float MinTapTarget = 115.f;  // canvas units: 44 points on a phone
  static constexpr float MinContrast = 4.5f;
  static constexpr float MinLargeContrast = 3.f;
  // Large text (18 points, or 14 points bold) in canvas units at 115 units to 44 points.
  static constexpr float LargeTextSize = 47.f, LargeBoldTextSize = 37.f;

  static std::vector<LayoutFinding> Run(const GameObject& screen, const Bitmap* background,
                                        const Display* display);

  // Disables (hidden = true) or enables again the texts under `screen` that HideTexts itself
  // disabled, so a frame can be rendered with what lies behind them.
  static void HideTexts(GameObject& screen, bool hidden);

  // WCAG contrast ratio of two straight-alpha colours' luminances (linear RGB in [0, 1]).
  static float ContrastRatio(float luminanceA, float luminanceB);
  static float Luminance(float r, float g, float b);  // sRGB components in [0, 1]
};

}  // namespace qf
