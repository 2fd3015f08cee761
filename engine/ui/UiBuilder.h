#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace qf {

class Scene;
class GameObject;
class Image;
class Text;
class Button;
class Slider;
class ScrollRect;
class Dropdown;
class Toggle;
class Scrollbar;

// Factories of ready-made UI elements in the current UiTheme, for scene builders and templates.
// Every element is a child object named `name` with a RectTransform (centred, 100×100 unless the
// factory says otherwise); place it with GetComponent<RectTransform>()->Place(...).
class UiBuilder {
 public:
  static GameObject* Canvas(Scene& scene, const std::string& name, int sortingOrder = 0);
  static GameObject* Element(GameObject* parent, const std::string& name);
  // A sliced panel (the theme's panel when `sprite` is null and `useTheme`).
  static GameObject* Panel(GameObject* parent, const std::string& name, SpritePtr sprite,
                           Color color);
  static Image* AddImage(GameObject* parent, const std::string& name, SpritePtr sprite,
                         Color color = Color::White());
  static Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                     int fontSize, Color color, int alignment = 4 /* MiddleCenter */);
  // A button with a centred label child "Label" (no label object when `label` is empty and
  // `sprite` null draws a plain block in the theme's button colour).
  static qf::Button* Button(GameObject* parent, const std::string& name, const std::string& label,
                            SpritePtr sprite);
  // A horizontal slider with children "Background", "Fill Area"/"Fill", "Handle Slide
  // Area"/"Handle".
  static qf::Slider* Slider(GameObject* parent, const std::string& name);
  // A scroll view with "Viewport" (masked) and "Content" (stretched across, anchored to the top;
  // give it a height). Vertical unless `horizontal`.
  static qf::ScrollRect* ScrollView(GameObject* parent, const std::string& name,
                                    bool horizontal = false);
  static qf::Dropdown* Dropdown(GameObject* parent, const std::string& name,
                                std::vector<std::string> options);
  // A 400×80 toggle: a box "Background" at the left with a "Checkmark" inside, and the label
  // "Label" beside it (none when `label` is empty); a tap anywhere on it flips it.
  static qf::Toggle* Toggle(GameObject* parent, const std::string& name, const std::string& label);
  // A scroll bar (40 thick, 600 long) with "Sliding Area" over all of it and "Handle" inside;
  // vertical unless `horizontal`. Bind it with ScrollRect::SetVerticalScrollbar.
  static qf::Scrollbar* Scrollbar(GameObject* parent, const std::string& name,
                                  bool horizontal = false);
};

}  // namespace qf
