#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace qf {

// The sprites a screen or theme file may name, supplied by the game: `Has` answers without
// drawing anything (files are checked before any display exists), `Get` gives the sprite when a
// screen is built.
struct SpriteCatalog {
  std::function<bool(const std::string&)> Has;
  std::function<SpritePtr(const std::string&)> Get;
};

// A named text look. Defaults: 48 white regular text, centred, best fit down to half its size
// (never below 16), no shadow.
struct ThemeTextStyle {
  int fontSize = 48;
  Color color = Color::White();
  bool bold = false;
  bool bestFit = true;
  int bestFitMin = 0;                // 0: half the font size, at least 16
  bool growsWithLargerText = false;  // Text::SetGrowsWithTextScale
  bool shadow = false;
  Color shadowColor{0.f, 0.f, 0.f, 0.5f};
  Vector2 shadowOffset{3.f, -3.f};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1.f;  // times the font's line height

  int BestFitMinSize() const { return bestFitMin > 0 ? bestFitMin : std::max(16, fontSize / 2); }
};

// A named look of panels, images and controls: a sprite of the art kit (sliced when the sprite
// is) and its colour. A control built with the look multiplies `pressed` into that colour while
// pressed and `disabled` while it takes no input (defaults: Selectable's own).
struct ThemeLook {
  std::string sprite;  // empty: a plain colour block
  Color color = Color::White();
  Color pressed{0.8f, 0.8f, 0.8f, 1.f};
  Color disabled{0.6f, 0.6f, 0.6f, 0.7f};
};

// assets/ui/theme.json:
//   { "colors": { "<name>": [r, g, b] or [r, g, b, a], … },
//     "textStyles": { "<name>": { "fontSize", "color", "bold", "bestFit", "bestFitMin",
//                                 "shadow": { "color", "offset": [x, y] }, "alignment",
//                                 "lineSpacing", "growsWithLargerText" }, … },
//     "looks": { "<name>": { "sprite", "color", "pressed", "disabled" }, … } }
// A colour is a list of 3 or 4 numbers in 0..1 or the name of an entry of "colors". Alignment is
// one of upperLeft … lowerRight (TextAnchor's names with a small first letter).
struct ThemeFile {
  std::string path;
  std::map<std::string, Color> colors;
  std::map<std::string, ThemeTextStyle> textStyles;
  std::map<std::string, ThemeLook> looks;

  // On a fault answers false with one line "<path>: <entry path>: <what is wrong>".
  static bool Parse(const std::string& text, const std::string& path, const SpriteCatalog& sprites,
                    ThemeFile& out, std::string& error);
  static bool Load(const std::string& path, const SpriteCatalog& sprites, ThemeFile& out,
                   std::string& error);
};

}  // namespace qf
