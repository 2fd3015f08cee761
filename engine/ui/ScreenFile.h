#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ThemeFile.h"

namespace qf {

enum class ScreenElementKind {
  Element,
  Panel,
  Image,
  Text,
  Button,
  Toggle,
  Slider,
  ScrollView,
  Dropdown
};

// A layout group on an element: "layout": { "type": horizontal|vertical|grid, "padding": n or
// [left, right, top, bottom], "spacing": n ([x, y] for a grid), "childAlignment",
// "controlWidth", "controlHeight", "expandWidth", "expandHeight" (rows and columns; default
// true), "cellSize", "startCorner", "startAxis", "columns" | "rows" (grids) }.
struct ScreenLayout {
  enum class Type { Horizontal, Vertical, Grid };
  Type type = Type::Vertical;
  RectOffset padding;
  Vector2 spacing{0.f, 0.f};  // a row or column uses x
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlWidth = true, controlHeight = true, expandWidth = true, expandHeight = true;
  Vector2 cellSize{100.f, 100.f};
  GridLayoutGroup::Corner startCorner = GridLayoutGroup::Corner::UpperLeft;
  GridLayoutGroup::Axis startAxis = GridLayoutGroup::Axis::Horizontal;
  GridLayoutGroup::Constraint constraint = GridLayoutGroup::Constraint::Flexible;
  int constraintCount = 2;
};

// Sizes for the group the element sits in: "layoutElement": { "minWidth", "minHeight",
// "preferredWidth", "preferredHeight", "flexibleWidth", "flexibleHeight" (numbers >= 0),
// "ignoreLayout", "priority" }. Unset sizes stay -1 (LayoutElement's "no say").
struct ScreenLayoutElement {
  float minWidth = -1.f, minHeight = -1.f, preferredWidth = -1.f, preferredHeight = -1.f;
  float flexibleWidth = -1.f, flexibleHeight = -1.f;
  bool ignoreLayout = false;
  int priority = 1;
};

// "fit": { "horizontal", "vertical": unconstrained|min|preferred }.
struct ScreenFit {
  ContentSizeFitter::FitMode horizontal = ContentSizeFitter::FitMode::Unconstrained;
  ContentSizeFitter::FitMode vertical = ContentSizeFitter::FitMode::Unconstrained;
};

// A scroll view's "scroll": { "direction": vertical|horizontal, "movement": clamped|unrestricted,
// "inertia", "scrollbar" (a bar along the far edge, bound to the view; default true),
// "scrollbarWidth" }.
struct ScreenScroll {
  bool horizontal = false;
  bool clamped = true;
  bool inertia = true;
  bool scrollbar = true;
  float scrollbarWidth = 24.f;
};

// One element of a screen file. Placement: `anchor` sets both anchors and the pivot to one point
// (the common case); `anchorMin`/`anchorMax`/`pivot` set them one by one; `stretch` (an inset)
// spreads the element over its parent instead. Defaults: centred, offset 0, 100×100 (buttons
// 360×120, toggles 400×80, sliders 600×80, scroll views 700×700, dropdowns 500×110).
struct ScreenElement {
  std::string name;
  ScreenElementKind kind = ScreenElementKind::Element;
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vector2 position{0.f, 0.f}, size{100.f, 100.f};
  std::optional<float> stretch;
  float rotation = 0.f;               // degrees counter-clockwise about the pivot
  std::string style;                  // text style of a text or of a button's label
  std::string look;                   // theme look of a panel, image or button
  std::string sprite;                 // overrides the look's sprite
  std::optional<Color> color;         // overrides the look's colour
  std::string text;                   // literal text
  std::string key;                    // localisation entry of the file's table (wins over `text`)
  std::vector<std::string> args;      // the entry's arguments ({0}, {1}, …)
  std::optional<bool> raycastTarget;  // default: images and panels catch taps, texts do not
  bool preserveAspect = false;
  std::optional<ImageType> imageType;  // "fill": {"method", "origin", "amount", "clockwise"}
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  bool active = true;
  std::optional<ScreenLayout> layout;  // of a scroll view: of its content
  std::optional<ScreenLayoutElement> layoutElement;
  std::optional<ScreenFit> fit;                   // of a scroll view: of its content
  std::optional<bool> toggleGroupAllowSwitchOff;  // set: the element holds a ToggleGroup
  bool isOn = false;                              // toggle: "toggle": { "isOn", "group" }
  std::string toggleGroup;                        // name of the element holding the group
  float sliderMin = 0.f, sliderMax = 1.f, sliderValue = 0.f;  // "slider": { "min", "max",
  bool wholeNumbers = false;                                  //  "value", "wholeNumbers" }
  ScreenScroll scroll;
  bool safeArea =
      false;  // kept on the screen's safe rectangle (a SafeArea; parent spans the canvas)
  // Names of elements this one (with what it holds) is drawn over or under on purpose; the
  // layout check (quillfen ui-check) lets these overlaps pass. Either side may list the other.
  std::vector<std::string> overlaps;
  std::vector<std::string> options;  // dropdown: "dropdown": { "options": [texts], "value" }
  int dropdownValue = 0;
  std::vector<ScreenElement> children;  // of a scroll view: laid in its content
};

// What the code holds of a screen: an element name and the kind it must have.
struct ScreenBind {
  std::string name;
  ScreenElementKind kind;
};

// assets/ui/<Screen>.json: { "table": "<localisation table of the keys>", "root": { element } }
// where an element is { "name", "kind": element|panel|image|text|button|toggle|slider|
// scrollView|dropdown, "anchor" | "anchorMin", "anchorMax", "pivot", "position", "size",
// "stretch", "rotation", "style", "look", "sprite", "color", "text", "key", "args", "raycast",
// "overlaps", "preserveAspect", "fill", "active", "safeArea", "layout", "layoutElement", "fit",
// "toggleGroup": { "allowSwitchOff" }, "toggle", "slider", "scroll", "dropdown",
// "children": [ … ] }.
// Names are unique in the file; styles, looks and sprites must exist. A scroll view <N> also
// names its parts <N>Viewport (which clips), <N>Content (which holds the children, fitted to
// them along the scroll direction when it has a layout) and <N>Scrollbar; a toggle's look is
// its box's. Controls take their look's pressed and disabled tints.
class ScreenFile {
 public:
  std::string path;
  std::string table;
  ScreenElement root;

  // On a fault answers false with one line "<path>: <element path>: <what is wrong>", the
  // element path being the names from the root down ("LoadingScreen/LoadingBar").
  static bool Parse(const std::string& text, const std::string& path, const ThemeFile& theme,
                    const SpriteCatalog& sprites, ScreenFile& out, std::string& error);
  static bool Load(const std::string& path, const ThemeFile& theme, const SpriteCatalog& sprites,
                   ScreenFile& out, std::string& error);

  // The element called `name`, or null.
  const ScreenElement* Find(const std::string& name) const;
  // Checks that every bound name is in the file with the kind the code expects.
  bool CheckBinds(const std::vector<ScreenBind>& binds, std::string& error) const;
};

// A screen built into the scene; hands the code its elements by name.
class BuiltScreen {
 public:
  GameObject* root = nullptr;
  std::string path;

  // The element called `name`. A name the file lacks is a fault of the shipped files, which
  // CheckBinds reports at start; here it throws std::runtime_error with the same kind of line.
  // Builders bind through a ScreenTable, whose rows the start-up check reads; a name looked up
  // here directly escapes that check (this is for tests and tools that inspect a screen).
  GameObject* Get(const std::string& name) const;
  template <class T>
  T* Get(const std::string& name) const {
    GameObject* g = Get(name);
    T* c = g->template GetComponent<T>();
    if (!c) Missing(name, "lacks the component the code binds");
    return c;
  }

 private:
  friend BuiltScreen BuildScreen(GameObject*, const ScreenFile&, const ThemeFile&,
                                 const SpriteCatalog&);
  [[noreturn]] void Missing(const std::string& name, const std::string& what) const;
  std::map<std::string, GameObject*> byName;
};

// Creates the file's element tree as the last child of `parent`.
BuiltScreen BuildScreen(GameObject* parent, const ScreenFile& file, const ThemeFile& theme,
                        const SpriteCatalog& sprites);

}  // namespace qf
