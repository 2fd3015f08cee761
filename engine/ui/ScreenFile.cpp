/*
 * Reads a screen description from JSON and builds the game objects it describes, in two separate
 * passes. Reader walks the JSON depth first into a ScreenElement tree and stops at the first
 * fault, which Parse reports with the element's path. Builder then walks that tree, creates the
 * objects and records them by name for BuiltScreen::Get. The second pass looks up styles, looks
 * and toggle groups without checking again, so it must be given a file that parsed successfully,
 * and the same theme. In both passes toggle groups are resolved last, since a toggle may name a
 * group that comes later in the file.
 */
#include "engine/ui/ScreenFile.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutHints.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/detail/UiFileRead.h"

namespace qf {
namespace {

using nlohmann::json;

// Indexed by ScreenElementKind: KindName casts the enum to an index, and Element casts the index
// of the matching name back. The order must therefore follow the enum's; a name in the wrong place
// would silently turn one kind into another.
const char* const KindNames[] = {"element", "panel",  "image",      "text",    "button",
                                 "toggle",  "slider", "scrollView", "dropdown"};
constexpr int KindCount = sizeof(KindNames) / sizeof(KindNames[0]);

const char* KindName(ScreenElementKind k) { return KindNames[static_cast<int>(k)]; }

// Parses and checks in one go. `where` is the path of the element being read and `why` the reason
// of a failure; Parse joins them into the error text. An optional key that is absent counts as
// success and leaves the output as it was, so defaults are whatever the caller put there before
// the call.
struct Reader {
  const ThemeFile& theme;
  const SpriteCatalog& sprites;
  std::set<std::string> names;
  std::string where, why;
  bool usesKeys = false;
  std::set<std::string> groups;                            // elements holding a ToggleGroup
  std::vector<std::pair<std::string, std::string>> joins;  // toggle path, group name

  // Names must be unique in the whole file, not just among siblings, because Find and the
  // builder's byName map address an element by its bare name.
  bool Name(const std::string& name) {
    if (names.insert(name).second) return true;
    why = "the name \"" + name + "\" is used twice in the file";
    return false;
  }
  // A number at least `min` (when given) and within the screen's reach (detail::MaxExtent).
  bool Number(const json& j, const char* key, float& out, std::optional<float> min = {}) {
    if (!j.contains(key)) return true;
    // Without `min` the range is symmetric, so positions and rotations may be negative. Sizes pass
    // 0 and have negative values refused.
    const double lo = min ? *min : -detail::MaxExtent;
    if (!detail::NumberIn(j[key], lo, detail::MaxExtent)) {
      why = std::string(key) + " must be a number" +
            (min ? " of at least " + std::to_string(static_cast<int>(*min)) + " and at most " +
                       std::to_string(static_cast<int>(detail::MaxExtent))
                 : detail::Between(lo, detail::MaxExtent));
      return false;
    }
    out = j[key].get<float>();
    return true;
  }
  // Unlike Number, this reads j[key] without testing that the key exists, which is not allowed on
  // a const json object. Callers check contains() first.
  bool Count(const json& j, const char* key, int& out, int min) {
    if (!detail::WholeIn(j[key], min, detail::MaxCount)) {
      why = std::string(key) + " must be a whole number of at least " + std::to_string(min) +
            " and at most " + std::to_string(detail::MaxCount);
      return false;
    }
    out = static_cast<int>(j[key].get<int64_t>());
    return true;
  }
  // `what` of a sub-object opens its fault.
  bool In(const char* what, bool ok) {
    // Calls nest from the inside out: a bad alignment in a layout block first becomes
    // "childAlignment: ..." and then "layout: childAlignment: ...".
    if (!ok) why = std::string(what) + ": " + why;
    return ok;
  }
  // The position of the matching text becomes the value of `out`: "vertical" in {"horizontal",
  // "vertical", "grid"} is index 1 and is cast to E. Each list must follow the order of its enum.
  // A value that is not a string fails with the same message as an unknown word.
  template <class E>
  bool Choice(const json& j, const char* key, std::initializer_list<const char*> choices, E& out) {
    if (!j.contains(key)) return true;
    int i = 0;
    if (j[key].is_string())
      for (const char* c : choices) {
        if (j[key].get<std::string>() == c) {
          out = static_cast<E>(i);
          return true;
        }
        ++i;
      }
    why = std::string(key) + " must be one of";
    i = 0;
    // The first choice is preceded by a space and the later ones by a comma, giving "type must be
    // one of horizontal, vertical, grid".
    for (const char* c : choices) why += std::string(i++ ? ", " : " ") + c;
    return false;
  }

  bool Layout(const json& j, ScreenLayout& l) {
    if (!detail::OnlyKeys(j,
                          {"type", "padding", "spacing", "childAlignment", "controlWidth",
                           "controlHeight", "expandWidth", "expandHeight", "cellSize",
                           "startCorner", "startAxis", "columns", "rows"},
                          why))
      return false;
    // Choice lets an absent key pass, so a required one needs its own test. The type is settled
    // first because the checks below depend on whether this is a grid.
    if (!j.contains("type")) {
      why = "needs a \"type\" (horizontal, vertical or grid)";
      return false;
    }
    if (!Choice(j, "type", {"horizontal", "vertical", "grid"}, l.type)) return false;
    const bool grid = l.type == ScreenLayout::Type::Grid;
    // Tests that the key is present, not its value: "expandWidth": false on a grid is refused as
    // well, rather than being ignored without a word.
    for (const char* key : {"controlWidth", "controlHeight", "expandWidth", "expandHeight"})
      if (grid && j.contains(key)) {
        why = std::string(key) + " is for rows and columns, not grids";
        return false;
      }
    for (const char* key : {"cellSize", "startCorner", "startAxis", "columns", "rows"})
      if (!grid && j.contains(key)) {
        why = std::string(key) + " is for grids only";
        return false;
      }
    if (j.contains("padding")) {
      const json& p = j["padding"];
      // One number sets all four sides, so 20 gives {20, 20, 20, 20}. An array must hold exactly
      // four numbers, in the order left, right, top, bottom.
      if (detail::NumberIn(p, 0.0, detail::MaxExtent)) {
        const float v = p.get<float>();
        l.padding = {v, v, v, v};
      } else if (p.is_array() && p.size() == 4 &&
                 std::all_of(p.begin(), p.end(), [](const json& v) {
                   return detail::NumberIn(v, 0.0, detail::MaxExtent);
                 })) {
        l.padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
      } else {
        why = "padding must be a number or [left, right, top, bottom], none below 0 or above " +
              std::to_string(static_cast<int>(detail::MaxExtent));
        return false;
      }
    }
    if (j.contains("spacing")) {
      // A grid takes a pair of spacings. Rows and columns take a single number, kept in spacing.x
      // whichever way they run; AddLayout reads it back from there.
      if (grid) {
        if (!Vec(j, "spacing", l.spacing)) return false;
      } else if (!Number(j, "spacing", l.spacing.x)) {
        return false;
      }
    }
    if (j.contains("childAlignment") &&
        !In("childAlignment", detail::ReadAlignment(j["childAlignment"], l.childAlignment, why)))
      return false;
    if (!Bool(j, "controlWidth", l.controlWidth) || !Bool(j, "controlHeight", l.controlHeight) ||
        !Bool(j, "expandWidth", l.expandWidth) || !Bool(j, "expandHeight", l.expandHeight))
      return false;
    if (!Vec(j, "cellSize", l.cellSize)) return false;
    // Also runs when the file gives no cellSize, in which case it tests the default already in
    // `l`. Zero is refused along with negative sizes.
    if (l.cellSize.x <= 0.f || l.cellSize.y <= 0.f) {
      why = "cellSize must be above 0 both ways";
      return false;
    }
    if (!Choice(j, "startCorner", {"upperLeft", "upperRight", "lowerLeft", "lowerRight"},
                l.startCorner) ||
        !Choice(j, "startAxis", {"horizontal", "vertical"}, l.startAxis))
      return false;
    // Both keys write constraint and constraintCount, so with both present the second would
    // overwrite the first.
    if (j.contains("columns") && j.contains("rows")) {
      why = "a grid fixes its columns or its rows, not both";
      return false;
    }
    if (j.contains("columns")) {
      l.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
      if (!Count(j, "columns", l.constraintCount, 1)) return false;
    }
    if (j.contains("rows")) {
      l.constraint = GridLayoutGroup::Constraint::FixedRowCount;
      if (!Count(j, "rows", l.constraintCount, 1)) return false;
    }
    return true;
  }

  // None of the sizes may be negative in the file. A key left out keeps the default of
  // ScreenLayoutElement, and AddLayoutElement hands on every field, given or not.
  bool LayoutElementSizes(const json& j, ScreenLayoutElement& l) {
    if (!detail::OnlyKeys(j,
                          {"minWidth", "minHeight", "preferredWidth", "preferredHeight",
                           "flexibleWidth", "flexibleHeight", "ignoreLayout", "priority"},
                          why))
      return false;
    if (!Number(j, "minWidth", l.minWidth, 0.f) || !Number(j, "minHeight", l.minHeight, 0.f) ||
        !Number(j, "preferredWidth", l.preferredWidth, 0.f) ||
        !Number(j, "preferredHeight", l.preferredHeight, 0.f) ||
        !Number(j, "flexibleWidth", l.flexibleWidth, 0.f) ||
        !Number(j, "flexibleHeight", l.flexibleHeight, 0.f) ||
        !Bool(j, "ignoreLayout", l.ignoreLayout))
      return false;
    if (j.contains("priority") && !Count(j, "priority", l.priority, 0)) return false;
    return true;
  }

  // The && chain stops at the first failing check, so `why` still holds that check's reason when
  // In adds its prefix.
  bool Fit(const json& j, ScreenFit& f) {
    return detail::OnlyKeys(j, {"horizontal", "vertical"}, why) &&
           Choice(j, "horizontal", {"unconstrained", "min", "preferred"}, f.horizontal) &&
           Choice(j, "vertical", {"unconstrained", "min", "preferred"}, f.vertical);
  }

  bool Toggle(const json& j, ScreenElement& e) {
    if (!detail::OnlyKeys(j, {"isOn", "group"}, why) || !Bool(j, "isOn", e.isOn) ||
        !String(j, "group", e.toggleGroup))
      return false;
    // The group can't be looked up yet, since its element may come later in the file. The toggle's
    // path is kept with it, so that Parse can name the right element once the whole tree is read.
    if (!e.toggleGroup.empty()) joins.emplace_back(where, e.toggleGroup);
    return true;
  }

  bool Slider(const json& j, ScreenElement& e) {
    if (!detail::OnlyKeys(j, {"min", "max", "value", "wholeNumbers"}, why) ||
        !Number(j, "min", e.sliderMin) || !Number(j, "max", e.sliderMax) ||
        !Bool(j, "wholeNumbers", e.wholeNumbers))
      return false;
    // The value starts at the lower limit, so this must come after "min" is read: with min 10, max
    // 20 and no value the slider starts at 10.
    e.sliderValue = e.sliderMin;
    if (!Number(j, "value", e.sliderValue)) return false;
    // Equal limits are refused too, which leaves no slider with an empty range.
    if (!(e.sliderMin < e.sliderMax)) {
      why = "min must be below max";
      return false;
    }
    if (e.sliderValue < e.sliderMin || e.sliderValue > e.sliderMax) {
      why = "value must lie from min to max";
      return false;
    }
    return true;
  }

  // Sets no `why`; the callers word the fault themselves. It appends to `out`, and entries before
  // a bad one stay there on failure.
  static bool Strings(const json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    for (const json& v : j) {
      if (!v.is_string()) return false;
      out.push_back(v.get<std::string>());
    }
    return true;
  }

  bool Dropdown(const json& j, ScreenElement& e) {
    if (!detail::OnlyKeys(j, {"options", "value"}, why)) return false;
    if (!j.contains("options") || !Strings(j["options"], e.options) || e.options.empty()) {
      why = "options must be a list of one text or more";
      return false;
    }
    // The option list is already known not to be empty, so the upper limit is at least 0. Three
    // options allow the values 0 to 2.
    if (j.contains("value") &&
        !detail::WholeIn(j["value"], 0, static_cast<int64_t>(e.options.size()) - 1)) {
      why = "value must be the index of one of the options";
      return false;
    }
    e.dropdownValue = j.contains("value") ? static_cast<int>(j["value"].get<int64_t>()) : 0;
    return true;
  }

  bool Scroll(const json& j, ScreenScroll& sc) {
    if (!detail::OnlyKeys(j, {"direction", "movement", "inertia", "scrollbar", "scrollbarWidth"},
                          why))
      return false;
    // Both start at 0, the first choice, so a scroll block without these keys is vertical and
    // clamped.
    int direction = 0, movement = 0;
    if (!Choice(j, "direction", {"vertical", "horizontal"}, direction) ||
        !Choice(j, "movement", {"clamped", "unrestricted"}, movement) ||
        !Bool(j, "inertia", sc.inertia) || !Bool(j, "scrollbar", sc.scrollbar) ||
        !Number(j, "scrollbarWidth", sc.scrollbarWidth, 1.f))
      return false;
    sc.horizontal = direction == 1;
    sc.clamped = movement == 0;
    return true;
  }

  bool String(const json& j, const char* key, std::string& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
      why = std::string(key) + " must be text";
      return false;
    }
    out = j[key].get<std::string>();
    return true;
  }
  bool Bool(const json& j, const char* key, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
      why = std::string(key) + " must be true or false";
      return false;
    }
    out = j[key].get<bool>();
    return true;
  }
  bool Vec(const json& j, const char* key, Vector2& out) {
    if (j.contains(key) && !detail::ReadVector2(j[key], out, why)) {
      // ReadVector2 has put its reason in `why`; only the key is added in front of it.
      why = std::string(key) + " " + why;
      return false;
    }
    return true;
  }

  bool Fill(const json& j, ScreenElement& e) {
    if (!detail::OnlyKeys(j, {"method", "origin", "amount", "clockwise"}, why)) {
      why = "fill: " + why;
      return false;
    }
    // A fill block, even an empty one, switches the image to the filled type. Build applies the
    // fill fields only when imageType is set, so without the block they have no effect.
    e.imageType = ImageType::Filled;
    std::string method = "horizontal", origin = "left";
    if (!String(j, "method", method) || !String(j, "origin", origin)) return false;
    if (method == "horizontal")
      e.fillMethod = FillMethod::Horizontal;
    else if (method == "vertical")
      e.fillMethod = FillMethod::Vertical;
    else if (method == "radial360")
      e.fillMethod = FillMethod::Radial360;
    else {
      why = "fill method must be horizontal, vertical or radial360";
      return false;
    }
    // The index is cast to FillOrigin, so these names must stay in the enum's order. All four are
    // accepted with each method.
    const char* origins[] = {"left", "right", "bottom", "top"};
    bool known = false;
    for (int i = 0; i < 4; ++i)
      if (origin == origins[i]) {
        e.fillOrigin = static_cast<FillOrigin>(i);
        known = true;
      }
    if (!known) {
      why = "fill origin must be left, right, bottom or top";
      return false;
    }
    if (j.contains("amount")) {
      if (!detail::NumberIn(j["amount"], 0.0, 1.0)) {
        why = "fill amount must be a number from 0 to 1";
        return false;
      }
      e.fillAmount = j["amount"].get<float>();
    }
    return Bool(j, "clockwise", e.fillClockwise);
  }

  // Reads one element and then, by calling itself, its children. `where` gets a provisional path
  // first, so that a missing name can still be located under its parent, for example
  // "Root/(unnamed)", and the real path once the name is known. The checks on which keys a kind
  // allows come before the nested blocks are read.
  bool Element(const json& j, const std::string& parentPath, ScreenElement& e) {
    where = parentPath.empty() ? "(root)" : parentPath + "/(unnamed)";
    if (!j.is_object()) {
      why = "an element must be an object";
      return false;
    }
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      why = "an element needs a \"name\"";
      return false;
    }
    e.name = j["name"].get<std::string>();
    const std::string path = parentPath.empty() ? e.name : parentPath + "/" + e.name;
    where = path;
    if (!detail::OnlyKeys(
            j, {"name",     "kind",    "anchor",        "anchorMin", "anchorMax",      "pivot",
                "position", "size",    "stretch",       "style",     "look",           "sprite",
                "color",    "text",    "key",           "raycast",   "preserveAspect", "fill",
                "active",   "layout",  "layoutElement", "fit",       "toggleGroup",    "toggle",
                "slider",   "scroll",  "dropdown",      "args",      "children",       "safeArea",
                "rotation", "overlaps"},
            why))
      return false;
    if (!Name(e.name)) return false;
    std::string kind = "element";
    if (!String(j, "kind", kind)) return false;
    bool known = false;
    for (int i = 0; i < KindCount; ++i)
      if (kind == KindNames[i]) {
        e.kind = static_cast<ScreenElementKind>(i);
        known = true;
      }
    if (!known) {
      why = "unknown kind \"" + kind +
            "\" (element, panel, image, text, button, toggle, slider or scrollView)";
      return false;
    }
    const bool isScroll = e.kind == ScreenElementKind::ScrollView;
    // Reserves the names ScrollParts will give to the generated objects. With a scroll view
    // "List", another element called "ListContent" is a duplicate; otherwise the two would share
    // one entry in byName. The scrollbar's name is reserved even if the view has none.
    if (isScroll)
      for (const char* part : {"Viewport", "Content", "Scrollbar"})
        if (!Name(e.name + part)) return false;
    // Controls keep their natural size unless the file gives one.
    switch (e.kind) {
      case ScreenElementKind::Button:
        e.size = {360.f, 120.f};
        break;
      case ScreenElementKind::Toggle:
        e.size = {400.f, 80.f};
        break;
      case ScreenElementKind::Slider:
        e.size = {600.f, 80.f};
        break;
      case ScreenElementKind::ScrollView:
        e.size = {700.f, 700.f};
        break;
      case ScreenElementKind::Dropdown:
        e.size = {500.f, 110.f};
        break;
      default:
        break;
    }
    // Shorthand for a point anchor: "anchor": [0, 1] sets both anchors and the pivot to (0, 1).
    if (j.contains("anchor")) {
      if (!Vec(j, "anchor", e.anchorMin)) return false;
      e.anchorMax = e.pivot = e.anchorMin;
    }
    // Read after the shorthand and the natural sizes, so explicit keys replace them one by one:
    // "anchor" together with "pivot" keeps the anchors and changes only the pivot.
    if (!Vec(j, "anchorMin", e.anchorMin) || !Vec(j, "anchorMax", e.anchorMax) ||
        !Vec(j, "pivot", e.pivot) || !Vec(j, "position", e.position) || !Vec(j, "size", e.size))
      return false;
    if (!Number(j, "rotation", e.rotation)) return false;
    if (j.contains("stretch")) {
      if (!detail::NumberIn(j["stretch"], -detail::MaxExtent, detail::MaxExtent)) {
        why = "stretch must be a number (the inset)" +
              detail::Between(-detail::MaxExtent, detail::MaxExtent);
        return false;
      }
      // Once set, this wins over anchors, pivot, position and size: Build calls Stretch instead of
      // Place.
      e.stretch = j["stretch"].get<float>();
    }
    if (!String(j, "style", e.style) || !String(j, "look", e.look) ||
        !String(j, "sprite", e.sprite) || !String(j, "text", e.text) || !String(j, "key", e.key))
      return false;
    const bool isText = e.kind == ScreenElementKind::Text;
    const bool hasLabel =
        isText || e.kind == ScreenElementKind::Button || e.kind == ScreenElementKind::Toggle;
    const bool hasImage = e.kind == ScreenElementKind::Panel ||
                          e.kind == ScreenElementKind::Image || e.kind == ScreenElementKind::Button;
    const bool hasLook = hasImage || isScroll || e.kind == ScreenElementKind::Toggle ||
                         e.kind == ScreenElementKind::Dropdown;
    // For the text keys an empty string counts as not given, so "style": "" is accepted on any
    // kind.
    if (!e.style.empty() && !hasLabel) {
      why = "only texts and buttons take a style (and toggles, for their label)";
      return false;
    }
    // Build fetches the style with at(), which throws on an unknown name. Checking here turns a
    // typing mistake into an error that names the element.
    if (!e.style.empty() && !theme.textStyles.count(e.style)) {
      why = "unknown style \"" + e.style + "\" (not in " + theme.path + ")";
      return false;
    }
    if ((!e.text.empty() || !e.key.empty()) && !hasLabel) {
      why = "only texts and buttons take a text or key (and toggles, for their label)";
      return false;
    }
    // Remembered for the whole file. Parse needs it to insist on a "table", which is what the keys
    // are looked up in.
    usesKeys = usesKeys || !e.key.empty();
    if ((!e.look.empty() || !e.sprite.empty()) && !hasLook) {
      why =
          "only panels, images, buttons, toggles, scroll views and dropdowns take a look or sprite";
      return false;
    }
    if ((j.contains("fill") || j.contains("preserveAspect")) && !hasImage) {
      why = "only panels, images and buttons take a fill or preserveAspect";
      return false;
    }
    // Pairs each control's block with the one kind that takes it: a "slider" block on a button
    // fails with: only a slider takes "slider".
    for (auto [key, k] : {std::pair{"toggle", ScreenElementKind::Toggle},
                          std::pair{"slider", ScreenElementKind::Slider},
                          std::pair{"scroll", ScreenElementKind::ScrollView},
                          std::pair{"dropdown", ScreenElementKind::Dropdown}})
      if (j.contains(key) && e.kind != k) {
        why = std::string("only a ") + KindName(k) + " takes \"" + key + "\"";
        return false;
      }
    if (!e.look.empty() && !theme.looks.count(e.look)) {
      why = "unknown look \"" + e.look + "\" (not in " + theme.path + ")";
      return false;
    }
    // Has may be an empty function; every sprite name is then unknown, and a file that names one
    // does not parse.
    if (!e.sprite.empty() && !(sprites.Has && sprites.Has(e.sprite))) {
      why = "unknown sprite \"" + e.sprite + "\"";
      return false;
    }
    if (j.contains("color") && !hasLook && !isText) {
      why = std::string("kind \"") + KindName(e.kind) + "\" takes no color";
      return false;
    }
    if (j.contains("raycast") && !hasImage && !isText) {
      why = "only texts, panels, images and buttons take raycast";
      return false;
    }
    if (j.contains("color")) {
      // Read into a local first, so e.color is set only by a valid colour. Its being empty means
      // something: the colour of the look or style then stays in force.
      Color c;
      if (!detail::ReadColor(j["color"], theme.colors, c, why)) return false;
      e.color = c;
    }
    if (j.contains("raycast")) {
      bool r = false;
      if (!Bool(j, "raycast", r)) return false;
      // Kept as three states. When the key is absent, Build leaves the component's own raycast
      // setting alone instead of forcing false.
      e.raycastTarget = r;
    }
    if (!Bool(j, "preserveAspect", e.preserveAspect) || !Bool(j, "active", e.active)) return false;
    if (!Bool(j, "safeArea", e.safeArea)) return false;
    if (j.contains("fill") && !Fill(j["fill"], e)) return false;
    // emplace() creates the block with its defaults and hands it over to be filled in. Its
    // presence alone counts later: "layout" with just a type still adds a layout group.
    if (j.contains("layout") && !In("layout", Layout(j["layout"], e.layout.emplace())))
      return false;
    if (j.contains("layoutElement") &&
        !In("layoutElement", LayoutElementSizes(j["layoutElement"], e.layoutElement.emplace())))
      return false;
    if (j.contains("fit") && !In("fit", Fit(j["fit"], e.fit.emplace()))) return false;
    if (j.contains("toggleGroup")) {
      bool allow = false;
      if (!In("toggleGroup", detail::OnlyKeys(j["toggleGroup"], {"allowSwitchOff"}, why) &&
                                 Bool(j["toggleGroup"], "allowSwitchOff", allow)))
        return false;
      // Set even when `allow` is false, because Build adds a ToggleGroup whenever this holds a
      // value. The name goes into `groups`, against which Parse checks the toggles.
      e.toggleGroupAllowSwitchOff = allow;
      groups.insert(e.name);
    }
    if (j.contains("toggle") && !In("toggle", Toggle(j["toggle"], e))) return false;
    if (j.contains("slider") && !In("slider", Slider(j["slider"], e))) return false;
    if (j.contains("scroll") && !In("scroll", Scroll(j["scroll"], e.scroll))) return false;
    if (j.contains("dropdown") && !In("dropdown", Dropdown(j["dropdown"], e))) return false;
    if (j.contains("overlaps") && !Strings(j["overlaps"], e.overlaps)) {
      why = "overlaps must be a list of element names";
      return false;
    }
    if (j.contains("args")) {
      if (e.key.empty()) {
        why = "args are the arguments of a \"key\", and the element has none";
        return false;
      }
      if (!Strings(j["args"], e.args)) {
        why = "args must be a list of texts";
        return false;
      }
    }
    // A scroll view with a layout but no fit gets a fitter along its scroll direction, so that the
    // content takes its preferred length there. A vertical view sets only the vertical fit. A fit
    // block in the file, even an empty one, switches this off.
    if (isScroll && e.layout && !e.fit) {
      e.fit.emplace();
      (e.scroll.horizontal ? e.fit->horizontal : e.fit->vertical) =
          ContentSizeFitter::FitMode::PreferredSize;
    }
    // Children come last because each call overwrites `where`; a check after this loop would
    // report the path of the last descendant instead of this element's.
    if (j.contains("children")) {
      if (!j["children"].is_array()) {
        why = "children must be a list of elements";
        return false;
      }
      for (const json& c : j["children"]) {
        // The child is added first and filled in place. The reference from back() stays valid
        // during the call, since deeper levels add only to their own lists.
        e.children.emplace_back();
        if (!Element(c, path, e.children.back())) return false;
      }
    }
    return true;
  }
};

// Searches depth first, the element before its children. Names are unique in a parsed file, so the
// first match is the only one. Returns null when there is none.
const ScreenElement* FindIn(const ScreenElement& e, const std::string& name) {
  if (e.name == name) return &e;
  for (const ScreenElement& c : e.children)
    if (const ScreenElement* f = FindIn(c, name)) return f;
  return nullptr;
}

// Sets the colour too, so a colour of the element's own must be applied afterwards. A style
// without a shadow makes no shadow call and leaves that setting as it is.
void ApplyStyle(Text* t, const ThemeTextStyle& s) {
  t->SetFontSize(s.fontSize);
  t->SetColor(s.color);
  t->SetBold(s.bold);
  t->SetBestFit(s.bestFit, s.BestFitMinSize());
  t->SetGrowsWithTextScale(s.growsWithLargerText);
  t->SetAlignment(s.alignment);
  t->SetLineSpacing(s.lineSpacing);
  if (s.shadow) t->SetShadow(s.shadowColor, s.shadowOffset);
}

// The grid has its own setters and returns early. Rows and columns share a base class, so only the
// choice of component differs and the settings below serve both.
void AddLayout(GameObject* go, const ScreenLayout& l) {
  if (l.type == ScreenLayout::Type::Grid) {
    auto* g = go->AddComponent<GridLayoutGroup>();
    g->SetPadding(l.padding);
    g->SetChildAlignment(l.childAlignment);
    g->SetSpacing(l.spacing);
    g->SetCellSize(l.cellSize);
    g->SetStartCorner(l.startCorner);
    g->SetStartAxis(l.startAxis);
    g->SetConstraint(l.constraint);
    g->SetConstraintCount(l.constraintCount);
    return;
  }
  HorizontalOrVerticalLayoutGroup* g = nullptr;
  if (l.type == ScreenLayout::Type::Horizontal)
    g = go->AddComponent<HorizontalLayoutGroup>();
  else
    g = go->AddComponent<VerticalLayoutGroup>();
  g->SetPadding(l.padding);
  g->SetChildAlignment(l.childAlignment);
  g->SetSpacing(l.spacing.x);
  g->SetChildControlWidth(l.controlWidth);
  g->SetChildControlHeight(l.controlHeight);
  g->SetChildForceExpandWidth(l.expandWidth);
  g->SetChildForceExpandHeight(l.expandHeight);
}

void AddLayoutElement(GameObject* go, const ScreenLayoutElement& l) {
  auto* e = go->AddComponent<LayoutElement>();
  e->SetMinWidth(l.minWidth);
  e->SetMinHeight(l.minHeight);
  e->SetPreferredWidth(l.preferredWidth);
  e->SetPreferredHeight(l.preferredHeight);
  e->SetFlexibleWidth(l.flexibleWidth);
  e->SetFlexibleHeight(l.flexibleHeight);
  e->SetIgnoreLayout(l.ignoreLayout);
  e->SetLayoutPriority(l.priority);
}

// Makes the objects from a parsed tree. It holds references, so the file, theme, catalog and map
// must outlive it; byName is the map inside the BuiltScreen that BuildScreen returns. `joins`
// collects toggles until their groups exist.
struct Builder {
  const ScreenFile& file;
  const ThemeFile& theme;
  const SpriteCatalog& sprites;
  std::map<std::string, GameObject*>& byName;
  std::vector<std::pair<Toggle*, std::string>> joins;

  void SetLabel(Text* t, const ScreenElement& e) {
    // The style comes before the content. A key takes precedence over a text: with both in the
    // file, the text is not used.
    if (!e.style.empty()) ApplyStyle(t, theme.textStyles.at(e.style));
    if (!e.key.empty())
      t->gameObject()->AddComponent<LocalizedText>(LocalizedString{file.table, e.key, e.args});
    else
      t->SetText(e.text);
  }

  // The look's tints on a control; its sprite and colour on `image` when the file gives them.
  void Dress(Selectable* control, Image* image, const ScreenElement& e, SpritePtr sprite,
             Color color) {
    // Touches only what the file asks for, so a control without look, sprite or colour keeps what
    // UiBuilder gave it. A sprite alone replaces the picture but not the colour, a colour alone
    // does the reverse, and the tints change only with a look.
    const bool looked = !e.look.empty();
    if (image && (looked || !e.sprite.empty())) {
      // The type follows the sprite: sliced if the sprite says so, simple otherwise, also when no
      // sprite could be fetched.
      image->SetType(sprite && sprite->Sliced() ? ImageType::Sliced : ImageType::Simple);
      image->SetSprite(sprite);
    }
    if (image && (looked || e.color)) image->SetColor(color);
    if (control && looked) {
      const ThemeLook& look = theme.looks.at(e.look);
      control->SetTints(look.pressed, look.disabled);
    }
  }

  // The scroll view's parts: "<Name>Viewport" (clipping) over all of it but the bar,
  // "<Name>Content" (returned) and the bar "<Name>Scrollbar" along its far edge.
  GameObject* ScrollParts(ScrollRect* view, const ScreenElement& e) {
    // Renames the viewport and content that the scroll view already has, to the names Reader
    // reserved, and registers them so the game can fetch them like any other element.
    const ScreenScroll& sc = e.scroll;
    view->SetMovementType(sc.clamped ? MovementType::Clamped : MovementType::Unrestricted);
    view->SetInertia(sc.inertia);
    RectTransform* viewport = view->Viewport();
    RectTransform* content = view->Content();
    viewport->gameObject()->name = e.name + "Viewport";
    content->gameObject()->name = e.name + "Content";
    byName[e.name + "Viewport"] = viewport->gameObject();
    byName[e.name + "Content"] = content->gameObject();
    if (sc.scrollbar) {
      const float w = sc.scrollbarWidth;
      Scrollbar* bar =
          UiBuilder::Scrollbar(view->gameObject(), e.name + "Scrollbar", sc.horizontal);
      auto* barRect = bar->GetComponent<RectTransform>();
      if (sc.horizontal) {
        barRect->Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, w});
        // Leaves 10 units around the viewport and 10 between it and the bar. With w = 20 the
        // height shrinks by 50, 25 at each end, and the move up by 15 turns that into 40 at the
        // bottom (10 + 20 + 10) and 10 at the top.
        viewport->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (w + 10) * 0.5f}, {-20, -30 - w});
        view->SetHorizontalScrollbar(bar);
      } else {
        barRect->Place({1, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {w, -20});
        // The same sums turned sideways: with w = 20 the viewport ends 40 from the right edge and
        // starts 10 from the left.
        viewport->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {-(w + 10) * 0.5f, 0}, {-30 - w, -20});
        view->SetVerticalScrollbar(bar);
      }
      byName[e.name + "Scrollbar"] = bar->gameObject();
    }
    return content->gameObject();
  }

  // Creates one element, sets it up and then builds its children. Sprite and colour are settled
  // first, in layers: the look's values, then the element's own sprite and colour over them.
  // Without either, the sprite is null and the colour white.
  GameObject* Build(GameObject* parent, const ScreenElement& e) {
    SpritePtr sprite;
    Color color = Color::White();
    if (!e.look.empty()) {
      const ThemeLook& look = theme.looks.at(e.look);
      if (!look.sprite.empty() && sprites.Get) sprite = sprites.Get(look.sprite);
      color = look.color;
    }
    if (!e.sprite.empty() && sprites.Get) sprite = sprites.Get(e.sprite);
    if (e.color) color = *e.color;

    GameObject* go = nullptr;
    GameObject* childParent = nullptr;  // where the children go: the element but for scroll views
    GameObject* laidOut = nullptr;      // what takes the layout group and fitter
    Image* image = nullptr;
    const bool labelled = !e.text.empty() || !e.key.empty();
    switch (e.kind) {
      case ScreenElementKind::Element:
        go = UiBuilder::Element(parent, e.name);
        break;
      case ScreenElementKind::Panel:
      case ScreenElementKind::Image:
        image = UiBuilder::AddImage(parent, e.name, sprite, color);
        go = image->gameObject();
        break;
      case ScreenElementKind::Text: {
        Text* t = UiBuilder::Label(parent, e.name, "", ThemeTextStyle{}.fontSize, color);
        // A text without a style gets the default one, so its settings are those of
        // ThemeTextStyle; with a style, SetLabel applies it instead.
        if (e.style.empty()) ApplyStyle(t, ThemeTextStyle{});
        SetLabel(t, e);
        // Applied after the style, which has just written its own colour.
        if (e.color) t->SetColor(*e.color);
        if (e.raycastTarget) t->SetRaycastTarget(*e.raycastTarget);
        go = t->gameObject();
        break;
      }
      case ScreenElementKind::Button: {
        Button* b = UiBuilder::Button(parent, e.name, labelled ? " " : "", sprite);
        go = b->gameObject();
        image = go->GetComponent<Image>();
        // No image is passed, so Dress sets only the tints: the sprite already went in when the
        // button was created. The colour follows separately, under the same condition Dress uses.
        Dress(b, nullptr, e, sprite, color);
        if (image && (e.color || !e.look.empty())) image->SetColor(color);
        if (labelled)
          if (Text* label = b->GetComponentInChildren<Text>(true)) {
            SetLabel(label, e);
            // Clear of the button's rim at the sides: up to 24 units, less on a small button.
            const float side = std::clamp(e.size.x * 0.08f, 12.f, 24.f);
            // A button 360 wide has 8% = 28.8, cut to 24, so the label's sizeDelta.x is -48. At
            // 200 wide it is 16 and -32, and below 150 the margin stays at 12.
            label->GetComponent<RectTransform>()->SetSizeDelta({-2.f * side, -24.f});
          }
        break;
      }
      case ScreenElementKind::Toggle: {
        Toggle* t = UiBuilder::Toggle(parent, e.name, labelled ? " " : "");
        go = t->gameObject();
        Dress(t, static_cast<Image*>(t->TargetGraphic()), e, sprite, color);
        if (labelled)
          if (Text* label = go->GetComponentInChildren<Text>(true)) SetLabel(label, e);
        // Set without notifying, so that building a screen does not look like a click to
        // listeners. The group is joined later, in JoinGroups.
        t->SetIsOnWithoutNotify(e.isOn);
        if (!e.toggleGroup.empty()) joins.emplace_back(t, e.toggleGroup);
        break;
      }
      case ScreenElementKind::Slider: {
        Slider* sl = UiBuilder::Slider(parent, e.name);
        // Limits and whole-number mode go in before the value, so the value is set under the rules
        // it is meant for.
        sl->SetRange(e.sliderMin, e.sliderMax);
        sl->SetWholeNumbers(e.wholeNumbers);
        sl->SetValueWithoutNotify(e.sliderValue);
        go = sl->gameObject();
        break;
      }
      case ScreenElementKind::Dropdown: {
        qf::Dropdown* d = UiBuilder::Dropdown(parent, e.name, e.options);
        d->SetValueWithoutNotify(e.dropdownValue);
        go = d->gameObject();
        Dress(d, go->GetComponent<Image>(), e, sprite, color);
        break;
      }
      case ScreenElementKind::ScrollView: {
        ScrollRect* view = UiBuilder::ScrollView(parent, e.name, e.scroll.horizontal);
        go = view->gameObject();
        Dress(nullptr, go->GetComponent<Image>(), e, sprite, color);
        // Children, layout group and fitter go to the content, which is the part that scrolls. The
        // remaining components below still go on the scroll view itself.
        childParent = laidOut = ScrollParts(view, e);
        break;
      }
    }
    if (!childParent) childParent = laidOut = go;
    // Set only for panels, images and buttons, the same kinds Reader allows to have a fill or
    // preserveAspect.
    if (image) {
      if (e.raycastTarget) image->SetRaycastTarget(*e.raycastTarget);
      image->SetPreserveAspect(e.preserveAspect);
      if (e.imageType) {
        // Overrides the sliced or simple type chosen from the sprite, so this has to come after
        // the switch.
        image->SetType(*e.imageType);
        image->SetFillMethod(e.fillMethod);
        image->SetFillOrigin(e.fillOrigin);
        image->SetFillClockwise(e.fillClockwise);
        image->SetFillAmount(e.fillAmount);
      }
    }
    auto* rt = go->GetComponent<RectTransform>();
    if (e.stretch)
      rt->Stretch(*e.stretch);
    else
      rt->Place(e.anchorMin, e.anchorMax, e.pivot, e.position, e.size);
    if (e.layout) AddLayout(laidOut, *e.layout);
    if (e.fit) {
      auto* f = laidOut->AddComponent<ContentSizeFitter>();
      f->SetHorizontalFit(e.fit->horizontal);
      f->SetVerticalFit(e.fit->vertical);
    }
    if (e.rotation != 0.f) go->transform.SetLocalRotation(e.rotation);
    // Goes on the element, not on laidOut: it describes the element's size to its parent's layout,
    // while the group and fitter above arrange what is inside.
    if (e.layoutElement) AddLayoutElement(go, *e.layoutElement);
    if (e.toggleGroupAllowSwitchOff)
      go->AddComponent<ToggleGroup>()->SetAllowSwitchOff(*e.toggleGroupAllowSwitchOff);
    if (e.safeArea) go->AddComponent<SafeArea>();
    if (!e.overlaps.empty()) go->AddComponent<LayoutHints>()->overlaps = e.overlaps;
    byName[e.name] = go;
    // By now the element has its components and its entry in byName. Children are built in file
    // order, each with its whole subtree before the next.
    for (const ScreenElement& c : e.children) Build(childParent, c);
    // Switched off last, so that the element's components and its subtree are added while it is
    // still active.
    if (!e.active) go->SetActive(false);
    return go;
  }

  // Toggles join their groups once every element exists (a group may come after its toggles).
  void JoinGroups() {
    // at() and the ToggleGroup rely on Parse, which has checked that each named group is an
    // element with a "toggleGroup" block.
    for (auto& [toggle, group] : joins)
      toggle->SetGroup(byName.at(group)->GetComponent<ToggleGroup>());
  }
};

}  // namespace

bool ScreenFile::Parse(const std::string& text, const std::string& path, const ThemeFile& theme,
                       const SpriteCatalog& sprites, ScreenFile& out, std::string& error) {
  // Clears the result first, so nothing of an earlier file remains. After a failure `out` may hold
  // the part read so far and must not be built.
  out = ScreenFile{};
  out.path = path;
  // The last argument turns exceptions off: broken JSON comes back as a discarded value, which is
  // tested below.
  const json doc = json::parse(text, nullptr, false);
  Reader r{theme, sprites, {}, "(file)", ""};
  // Captures the reader by reference, so it reports the place and reason current at the time of
  // the call. Errors take the form "file: element: reason".
  auto fail = [&] {
    error = path + ": " + r.where + ": " + r.why;
    return false;
  };
  if (doc.is_discarded()) {
    r.why = "not valid JSON";
    return fail();
  }
  if (!detail::OnlyKeys(doc, {"table", "root"}, r.why)) return fail();
  if (!r.String(doc, "table", out.table)) return fail();
  if (!doc.contains("root")) {
    r.why = "the file needs a \"root\" element";
    return fail();
  }
  if (!r.Element(doc["root"], "", out.root)) return fail();
  // Possible only now that the whole tree has been read. `where` is set back to the toggle's path,
  // since it still names the last element read.
  for (const auto& [toggle, group] : r.joins)
    if (!r.groups.count(group)) {
      r.where = toggle;
      r.why = "toggle: group \"" + group + "\" is no element of the file with a \"toggleGroup\"";
      return fail();
    }
  // A fault of the file rather than of one element, hence the reset of `where`. The table may be
  // left out when no element uses a key.
  if (r.usesKeys && out.table.empty()) {
    r.where = "(file)";
    r.why = "elements name localisation keys but the file gives no \"table\"";
    return fail();
  }
  return true;
}

bool ScreenFile::Load(const std::string& path, const ThemeFile& theme, const SpriteCatalog& sprites,
                      ScreenFile& out, std::string& error) {
  std::string text, why;
  if (!detail::ReadUiFile(path, text, why)) {
    error = path + ": (file): " + why;
    return false;
  }
  return Parse(text, path, theme, sprites, out, error);
}

const ScreenElement* ScreenFile::Find(const std::string& name) const { return FindIn(root, name); }

// Lets a caller compare the file with the names and kinds the game expects before building. It
// stops at the first mismatch, and `error` is written only on failure.
bool ScreenFile::CheckBinds(const std::vector<ScreenBind>& binds, std::string& error) const {
  for (const ScreenBind& b : binds) {
    const ScreenElement* e = Find(b.name);
    if (!e) {
      error = path + ": " + b.name + ": the game binds this element but the file lacks it";
      return false;
    }
    if (e->kind != b.kind) {
      error = path + ": " + b.name + ": has kind \"" + KindName(e->kind) +
              "\" but the game binds it as \"" + KindName(b.kind) + "\"";
      return false;
    }
  }
  return true;
}

GameObject* BuiltScreen::Get(const std::string& name) const {
  auto it = byName.find(name);
  // Missing always throws, so the end iterator is never dereferenced below and callers never get
  // null for an unknown name.
  if (it == byName.end()) Missing(name, "the game binds this element but the file lacks it");
  return it->second;
}

void BuiltScreen::Missing(const std::string& name, const std::string& what) const {
  throw std::runtime_error(path + ": " + name + ": " + what);
}

// Expects a file that Parse accepted with this theme. The builder writes straight into
// built.byName, and JoinGroups has to follow Build because it finds the groups through that map.
BuiltScreen BuildScreen(GameObject* parent, const ScreenFile& file, const ThemeFile& theme,
                        const SpriteCatalog& sprites) {
  BuiltScreen built;
  built.path = file.path;
  Builder builder{file, theme, sprites, built.byName, {}};
  built.root = builder.Build(parent, file.root);
  builder.JoinGroups();
  return built;
}

}  // namespace qf
