/*
 * Checks UI screen and theme files from JSON text to live components. Bad texts go to
 * ThemeFile::Parse and ScreenFile::Parse, whose errors must give the file name, the element or
 * entry and the reason in one line. Good texts are parsed against one theme, built under a canvas
 * in a headless engine by BuildScreen, and looked up by element name in the BuiltScreen it
 * returns. The theme has to be parsed before a screen that uses its names, and frames have to run
 * before laid-out rectangles or taps are checked. ScreenTable tests use the same rows to check a
 * file and to bind components to the built screen.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/localization/LocalizedText.h"
#include "engine/platform/LimitedRead.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/ScreenTable.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace qf;

// Sprites "panel" and "icon" exist; anything else is unknown.
SpriteCatalog TestSprites() {
  // The first function answers whether a name exists, which decides the "unknown sprite" errors;
  // the second hands out a default-constructed pointer, so no image data is needed to build a
  // screen.
  return {[](const std::string& n) { return n == "panel" || n == "icon"; },
          [](const std::string&) { return SpritePtr(); }};
}

// The tests below rely on these exact values. "ink" has three components and is expected to come
// out with alpha 1, while "dim" carries its own alpha of 0.5. "card" gives its colour as numbers
// and "shade" by name, so both ways of writing one are covered. "title" leaves bestFit out and
// "body" turns it off.
const char* const ThemeText = R"({
  "colors": {"ink": [0.2, 0.1, 0.3], "dim": [0, 0, 0, 0.5]},
  "textStyles": {
    "title": {"fontSize": 80, "color": "ink", "bold": true, "alignment": "middleLeft",
              "shadow": {"color": "dim", "offset": [2, -2]}},
    "body": {"fontSize": 40, "bestFit": false}
  },
  "looks": {"card": {"sprite": "panel", "color": [1, 0.9, 0.8], "pressed": [0.5, 0.5, 0.5],
                     "disabled": [1, 1, 1, 0.25]},
            "shade": {"color": "dim"}}
})";

// Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and so can't stand in a
// function that returns a ThemeFile. A broken ThemeText is therefore reported here, and the caller
// still goes on with whatever the parse left in the theme.
ThemeFile TestTheme() {
  ThemeFile theme;
  std::string error;
  EXPECT_TRUE(ThemeFile::Parse(ThemeText, "theme.json", TestSprites(), theme, error)) << error;
  return theme;
}

// One bad screen text and the error it must give. The expected text is split in two so that a case
// pins down the place exactly but only a telling piece of the reason, which leaves the wording
// around it free to change.
struct Malformed {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores, as gtest demands.
  const char* name;
  const char* text;
  const char* where;  // "<file>: <where>: " must open the error
  const char* what;   // a piece of what the error must say
};

class MalformedScreenFile : public ::testing::TestWithParam<Malformed> {};

// Runs once for each row of the table below. The theme and sprites are the good ones, so a failure
// comes from the screen text alone.
TEST_P(MalformedScreenFile, GivesOneLineNamingTheFileAndElement) {
  ScreenFile file;
  std::string error;
  EXPECT_FALSE(
      ScreenFile::Parse(GetParam().text, "ui/Pause.json", TestTheme(), TestSprites(), file, error));
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the error opens with this prefix. For "unknown_kind" that is "ui/Pause.json: A/B/C: ". Text
  // that merely occurs later in the error doesn't pass.
  EXPECT_EQ(error.rfind(std::string("ui/Pause.json: ") + GetParam().where + ": ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().what), std::string::npos) << error;
  // Some of the bad texts span several lines themselves, so an error that quoted the source as it
  // stands would be caught here.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// A screen or theme file beyond its limit is refused, unread, in one line naming the file.
TEST(ScreenFileLimit, AFileBeyondItsLimitIsRefusedInOneLine) {
  // The process id keeps test processes that run at the same time from writing and removing each
  // other's file.
  const std::string path = ::testing::TempDir() + "qf_big_screen_" + std::to_string(::getpid());
  {
    // The inner block ends the stream's life, which flushes and closes the file before it is
    // loaded below.
    std::ofstream out(path);
    // Two bytes for "{}" plus as many spaces as the limit allows make the file two bytes too long.
    // Spaces after a JSON value are legal, so the padding can't be refused as bad syntax and the
    // size has to be the reason.
    out << "{}" << std::string(ReadLimit::DesignFile, ' ');
  }
  // The same oversized file is offered to both loaders, since each has to apply the limit itself
  // and report it in the same form.
  ScreenFile screen;
  ThemeFile theme;
  std::string screenError, themeError;
  EXPECT_FALSE(ScreenFile::Load(path, TestTheme(), TestSprites(), screen, screenError));
  EXPECT_FALSE(ThemeFile::Load(path, TestSprites(), theme, themeError));
  // Removed before the errors are looked at; the EXPECT checks above don't leave the function when
  // they fail, so the file goes away in that case too.
  std::remove(path.c_str());
  for (const std::string& error : {screenError, themeError}) {
    // The whole file is at fault rather than one element, hence "(file)" in the place where an
    // element's path would stand.
    EXPECT_EQ(error.rfind(path + ": (file): ", 0), 0u) << error;
    // The figure is written out as text, so this line has to follow if the limit named in the
    // message changes.
    EXPECT_NE(error.find("4 MiB"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// An element is placed by its path from the root, such as A/B/C, and faults of the whole document
// by "(file)". Names must be unique in the file, not just among siblings: the second "Label" is
// reported as A/C/Label though the first sits under B. Parts a scroll view makes count too, so
// "List" already owns "ListContent". Cases about a wrong kind use names the theme knows, such as
// "title" or "card", so that the kind is what fails. The closing lambda names each test after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScreenFile,
    ::testing::Values(
        Malformed{"bad_json", R"({"root": {"name": "A")", "(file)", "not valid JSON"},
        Malformed{"no_root", R"({"table": "T"})", "(file)", "\"root\""},
        Malformed{"unknown_top_field", R"({"rot": {"name": "A"}})", "(file)", "\"rot\""},
        Malformed{"unnamed_child", R"({"root": {"name": "A", "children": [{"kind": "text"}]}})",
                  "A/(unnamed)", "needs a \"name\""},
        Malformed{"unknown_kind",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "children": [{"name": "C", "kind": "wheel"}]}]}})",
                  "A/B/C", "unknown kind \"wheel\""},
        Malformed{"unknown_style",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "kind": "text", "style": "headline"}]}})",
                  "A/B", "unknown style \"headline\""},
        Malformed{"unknown_look",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "kind": "panel", "look": "glass"}]}})",
                  "A/B", "unknown look \"glass\""},
        Malformed{"unknown_sprite",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "kind": "image", "sprite": "icon_nothing"}]}})",
                  "A/B", "unknown sprite \"icon_nothing\""},
        Malformed{"unknown_colour",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "kind": "image", "color": "mauve"}]}})",
                  "A/B", "unknown colour \"mauve\""},
        Malformed{"duplicate_name",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "children": [{"name": "Label", "kind": "text"}]},
                      {"name": "C", "children": [{"name": "Label", "kind": "text"}]}]}})",
                  "A/C/Label", "\"Label\" is used twice"},
        Malformed{"misspelt_field",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "kind": "text", "sise": [1, 2]}]}})",
                  "A/B", "unknown field \"sise\""},
        Malformed{"rotation_not_a_number",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "kind": "image", "rotation": "left"}]}})",
                  "A/B", "rotation must be a number"},
        Malformed{"size_not_a_pair", R"({"root": {"name": "A", "size": [1]}})", "A",
                  "size must be a list of two"},
        Malformed{"style_on_an_image",
                  R"({"root": {"name": "A", "kind": "image", "style": "title"}})", "A",
                  "only texts and buttons take a style"},
        Malformed{"fill_origin",
                  R"({"root": {"name": "A", "kind": "image", "fill": {"origin": "middle"}}})", "A",
                  "fill origin"},
        Malformed{"safe_area_not_a_flag",
                  R"({"root": {"name": "A", "children": [{"name": "B", "safeArea": "top"}]}})",
                  "A/B", "safeArea"},
        Malformed{"key_without_table", R"({"root": {"name": "A", "kind": "text", "key": "hello"}})",
                  "(file)", "no \"table\""},
        Malformed{"layout_without_type", R"({"root": {"name": "A", "layout": {"spacing": 4}}})",
                  "A", "layout: needs a \"type\""},
        Malformed{"layout_unknown_type",
                  R"({"root": {"name": "A", "layout": {"type": "diagonal"}}})", "A",
                  "layout: type must be one of horizontal, vertical, grid"},
        Malformed{"grid_field_on_a_row",
                  R"({"root": {"name": "A", "layout": {"type": "horizontal", "columns": 2}}})", "A",
                  "layout: columns is for grids only"},
        Malformed{"row_field_on_a_grid",
                  R"({"root": {"name": "A", "layout": {"type": "grid", "expandWidth": false}}})",
                  "A", "layout: expandWidth is for rows and columns"},
        Malformed{"grid_without_columns",
                  R"({"root": {"name": "A", "layout": {"type": "grid", "columns": 0}}})", "A",
                  "layout: columns must be a whole number of at least 1"},
        Malformed{"grid_columns_and_rows",
                  R"({"root": {"name": "A", "layout": {"type": "grid", "columns": 2, "rows": 2}}})",
                  "A", "not both"},
        Malformed{"padding_of_two",
                  R"({"root": {"name": "A", "layout": {"type": "vertical", "padding": [1, 2]}}})",
                  "A", "layout: padding must be"},
        Malformed{"layout_alignment",
                  R"({"root": {"name": "A", "layout": {"type": "vertical",
                                                      "childAlignment": "middle"}}})",
                  "A", "layout: childAlignment: alignment must be"},
        Malformed{"negative_preferred_size",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "layoutElement": {"preferredHeight": -5}}]}})",
                  "A/B", "layoutElement: preferredHeight must be a number of at least 0"},
        Malformed{"layout_element_misspelt",
                  R"({"root": {"name": "A", "layoutElement": {"prefferedWidth": 5}}})", "A",
                  "layoutElement: unknown field \"prefferedWidth\""},
        Malformed{"fit_mode", R"({"root": {"name": "A", "fit": {"vertical": "tight"}}})", "A",
                  "fit: vertical must be one of unconstrained, min, preferred"},
        Malformed{"slider_range",
                  R"({"root": {"name": "A", "kind": "slider", "slider": {"min": 5, "max": 1}}})",
                  "A", "slider: min must be below max"},
        Malformed{"slider_value_outside",
                  R"({"root": {"name": "A", "kind": "slider",
                               "slider": {"max": 10, "value": 11}}})",
                  "A", "slider: value must lie from min to max"},
        Malformed{"slider_settings_on_a_text",
                  R"({"root": {"name": "A", "kind": "text", "slider": {"max": 3}}})", "A",
                  "only a slider takes \"slider\""},
        Malformed{"look_on_a_slider",
                  R"({"root": {"name": "A", "kind": "slider", "look": "card"}})", "A",
                  "take a look or sprite"},
        Malformed{"toggle_group_missing",
                  R"({"root": {"name": "A", "children": [
                      {"name": "Tabs"},
                      {"name": "B", "kind": "toggle", "toggle": {"group": "Tabs"}}]}})",
                  "A/B", "toggle: group \"Tabs\" is no element of the file with a \"toggleGroup\""},
        Malformed{"toggle_is_on_not_bool",
                  R"({"root": {"name": "A", "kind": "toggle", "toggle": {"isOn": 1}}})", "A",
                  "toggle: isOn must be true or false"},
        Malformed{"scroll_part_name_taken",
                  R"({"root": {"name": "A", "children": [
                      {"name": "List", "kind": "scrollView", "children": [
                        {"name": "ListContent"}]}]}})",
                  "A/List/ListContent", "\"ListContent\" is used twice"},
        Malformed{"scroll_direction",
                  R"({"root": {"name": "A", "kind": "scrollView",
                               "scroll": {"direction": "diagonal"}}})",
                  "A", "scroll: direction must be one of vertical, horizontal"},
        Malformed{"colour_on_a_plain_element", R"({"root": {"name": "A", "color": [1, 0, 0]}})",
                  "A", "kind \"element\" takes no color"},
        Malformed{"raycast_on_a_slider",
                  R"({"root": {"name": "A", "kind": "slider", "raycast": false}})", "A",
                  "only texts, panels, images and buttons take raycast"},
        Malformed{"dropdown_without_options",
                  R"({"root": {"name": "A", "kind": "dropdown", "dropdown": {"options": []}}})",
                  "A", "dropdown: options must be a list of one text or more"},
        Malformed{"dropdown_value_past_the_options",
                  R"({"root": {"name": "A", "kind": "dropdown",
                               "dropdown": {"options": ["Polski"], "value": 1}}})",
                  "A", "dropdown: value must be the index of one of the options"},
        Malformed{"args_without_a_key",
                  R"({"root": {"name": "A", "kind": "text", "text": "3", "args": ["1"]}})", "A",
                  "args are the arguments of a \"key\""},
        Malformed{"args_not_texts",
                  R"({"table": "T", "root": {"name": "A", "kind": "text", "key": "k",
                                             "args": [1]}})",
                  "A", "args must be a list of texts"},
        // Numbers no screen can mean: past a float (1e308 turns to infinity), far off any
        // canvas, or a whole number that wraps (2^32 + 1 reads as 1).
        Malformed{"position_past_a_float", R"({"root": {"name": "A", "position": [1e308, 0]}})",
                  "A", "position must be a list of two numbers from -100000 to 100000"},
        Malformed{"size_of_minus_two_to_the_31st",
                  R"({"root": {"name": "A", "children": [
                      {"name": "B", "size": [-2147483648, 10]}]}})",
                  "A/B", "size must be a list of two numbers"},
        Malformed{"rotation_past_a_float", R"({"root": {"name": "A", "rotation": 1e39}})", "A",
                  "rotation must be a number from -100000 to 100000"},
        Malformed{"stretch_past_a_float", R"({"root": {"name": "A", "stretch": -1e308}})", "A",
                  "stretch must be a number (the inset) from -100000 to 100000"},
        Malformed{"padding_past_a_float",
                  R"({"root": {"name": "A", "layout": {"type": "vertical", "padding": 1e308}}})",
                  "A", "padding must be a number"},
        Malformed{"min_width_past_a_float",
                  R"({"root": {"name": "A", "layoutElement": {"minWidth": 1e300}}})", "A",
                  "minWidth must be a number of at least 0 and at most 100000"},
        Malformed{"grid_columns_wrapping",
                  R"({"root": {"name": "A", "layout": {"type": "grid", "columns": 4294967297}}})",
                  "A", "columns must be a whole number of at least 1 and at most 10000"},
        Malformed{"dropdown_value_wrapping",
                  R"({"root": {"name": "A", "kind": "dropdown",
                               "dropdown": {"options": ["Polski", "English"],
                                            "value": 4294967297}}})",
                  "A", "dropdown: value must be the index of one of the options"},
        Malformed{"scrollbar_width",
                  R"({"root": {"name": "A", "kind": "scrollView",
                               "scroll": {"scrollbarWidth": 0}}})",
                  "A", "scroll: scrollbarWidth must be a number of at least 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of Malformed for themes. The place is "(file)" or a section and entry, such as
// "looks/card", since a theme has no tree of elements.
struct MalformedTheme {
  const char* name;
  const char* text;
  const char* where;
  const char* what;
};

class MalformedThemeFile : public ::testing::TestWithParam<MalformedTheme> {};

// Makes the same three checks as the screen version, but needs only sprites: a theme is parsed on
// its own, and its styles and looks refer to colours of the same text.
TEST_P(MalformedThemeFile, GivesOneLineNamingTheFileAndEntry) {
  ThemeFile theme;
  std::string error;
  EXPECT_FALSE(ThemeFile::Parse(GetParam().text, "ui/theme.json", TestSprites(), theme, error));
  EXPECT_EQ(error.rfind(std::string("ui/theme.json: ") + GetParam().where + ": ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().what), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The colour names in these rows are unknown because the row's own text doesn't define them;
// TestTheme plays no part. In "style_size_wrapping" the size is 2^32 + 40, which would pass as a
// sensible 40 if it were cut to 32 bits before the range check. The cases with 1e308 fit a double
// but not a float, so the range has to be checked before the value is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedThemeFile,
    ::testing::Values(
        MalformedTheme{"bad_json", R"({"colors": )", "(file)", "not valid JSON"},
        MalformedTheme{"colour_out_of_range", R"({"colors": {"red": [2, 0, 0]}})", "colors/red",
                       "from 0 to 1"},
        MalformedTheme{"style_unknown_colour", R"({"textStyles": {"title": {"color": "blush"}}})",
                       "textStyles/title", "unknown colour \"blush\""},
        MalformedTheme{"style_bad_size", R"({"textStyles": {"title": {"fontSize": -3}}})",
                       "textStyles/title", "fontSize"},
        MalformedTheme{"style_bad_alignment",
                       R"({"textStyles": {"title": {"alignment": "centre"}}})", "textStyles/title",
                       "alignment"},
        MalformedTheme{"look_unknown_sprite", R"({"looks": {"card": {"sprite": "velvet"}}})",
                       "looks/card", "unknown sprite \"velvet\""},
        MalformedTheme{"unknown_section", R"({"fonts": {}})", "(file)", "\"fonts\""},
        MalformedTheme{"style_line_spacing", R"({"textStyles": {"body": {"lineSpacing": 0}}})",
                       "textStyles/body", "lineSpacing must be a number above 0"},
        MalformedTheme{"look_pressed_tint", R"({"looks": {"card": {"pressed": [2, 0, 0]}}})",
                       "looks/card", "pressed: colour components"},
        MalformedTheme{"style_size_wrapping",
                       R"({"textStyles": {"title": {"fontSize": 4294967336}}})", "textStyles/title",
                       "fontSize must be a positive whole number, at most"},
        MalformedTheme{"style_line_spacing_past_a_float",
                       R"({"textStyles": {"body": {"lineSpacing": 1e308}}})", "textStyles/body",
                       "lineSpacing must be a number above 0, at most 100"},
        MalformedTheme{"shadow_offset_past_a_float",
                       R"({"textStyles": {"title": {"shadow": {"offset": [1e308, 2]}}}})",
                       "textStyles/title", "shadow offset must be a list of two numbers"},
        MalformedTheme{"look_disabled_tint", R"({"looks": {"card": {"disabled": "grey"}}})",
                       "looks/card", "disabled: unknown colour \"grey\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The card used by the placement and binding tests, with each part there for a check. CardPanel
// gives one anchor and no pivot, CardTitle gives both anchors and a pivot of its own, CardTimer
// has a partial fill, and CardButton starts inactive. Element names are repeated in CardTable and
// in expected error texts, so renaming one here means changing those as well.
const char* const CardScreen = R"({
  "table": "Screens",
  "root": {"name": "CardUI", "stretch": 0, "children": [
    {"name": "CardShade", "kind": "image", "look": "shade", "stretch": 0},
    {"name": "CardPanel", "kind": "panel", "look": "card", "anchor": [0.5, 1],
     "position": [0, -100], "size": [600, 400], "children": [
       {"name": "CardTitle", "kind": "text", "style": "title", "key": "paused",
        "anchorMin": [0.1, 1], "anchorMax": [0.9, 1], "pivot": [0.5, 1], "size": [0, 120]},
       {"name": "CardTimer", "kind": "image", "sprite": "icon", "raycast": false,
        "fill": {"method": "radial360", "origin": "top", "amount": 0.25, "clockwise": false}},
       {"name": "CardButton", "kind": "button", "look": "card", "style": "body", "text": "OK",
        "active": false}
    ]}
  ]}
})";

// Gives each test a fresh headless engine, a scene with a canvas and the parsed test theme.
// Members are initialised in the order they are declared, and that order matters: the scene is
// created from the engine, and the constructor's body then makes the canvas in that scene.
class BuiltScreenTest : public ::testing::Test {
 protected:
  // Preferences are not persisted, so a run neither depends on nor leaves behind settings from
  // another one, and the seed is fixed.
  BuiltScreenTest()
      : engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}) {
    canvas = UiBuilder::Canvas(scene, "Canvas");
  }
  // The event system and fonts are reached through static calls, so their state isn't tied to this
  // fixture and has to be cleared by hand before the next test. A destructor's body runs before
  // the members are destroyed, so the engine and scene still exist at this point.
  ~BuiltScreenTest() override {
    EventSystem::CancelAll();
    Font::CloseAll();
  }
  ScreenFile Card() { return Read(CardScreen); }
  // Parses a text that is meant to be good. Whatever the text, the file is called "ui/Card.json",
  // which is why that name opens the errors expected further down.
  ScreenFile Read(const char* text) {
    ScreenFile file;
    std::string error;
    EXPECT_TRUE(ScreenFile::Parse(text, "ui/Card.json", theme, TestSprites(), file, error))
        << error;
    return file;
  }
  // Must stay above the scene, whose initialiser calls into it; being declared first, it is also
  // destroyed last.
  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("Screens");
  // Set in the constructor's body; the parent handed to BuildScreen in the tests.
  GameObject* canvas = nullptr;
  // The same theme serves for parsing and for building, so a style or look name accepted by Read
  // is still there when BuildScreen needs its values.
  ThemeFile theme = TestTheme();
};

// Follows one file through parsing and building, and compares the result with the numbers in
// CardScreen and ThemeText. Values the file leaves out are checked too, as they show the defaults.
TEST_F(BuiltScreenTest, HasTheFilesTreeWithItsPlacementStylesAndLooks) {
  const BuiltScreen built = BuildScreen(canvas, Card(), theme, TestSprites());
  ASSERT_EQ(built.root->name, "CardUI");
  ASSERT_EQ(built.root->Parent(), canvas);

  // Comparing the whole list of names catches a lost, an added and a swapped child at once; the
  // order must be that of the file.
  std::vector<std::string> order;
  for (const auto& child : built.Get("CardPanel")->Children()) order.push_back(child->name);
  EXPECT_EQ(order, (std::vector<std::string>{"CardTitle", "CardTimer", "CardButton"}));

  auto* panel = built.Get<RectTransform>("CardPanel");
  EXPECT_EQ(panel->AnchorMin(), (Vector2{0.5f, 1}));
  // The file gives the panel only "anchor": [0.5, 1], so this shows that the pivot takes the
  // anchor's value when none is written.
  EXPECT_EQ(panel->Pivot(), (Vector2{0.5f, 1}));
  EXPECT_EQ(panel->AnchoredPosition(), (Vector2{0, -100}));
  EXPECT_EQ(panel->SizeDelta(), (Vector2{600, 400}));
  // The look's colour has three components, and the missing alpha becomes 1.
  EXPECT_EQ(built.Get<Image>("CardPanel")->GetColor(), (Color{1, 0.9f, 0.8f, 1}));
  // The look names the colour "dim" instead of giving numbers, so its alpha of 0.5 shows that the
  // name was resolved through the theme.
  EXPECT_EQ(built.Get<Image>("CardShade")->GetColor(), (Color{0, 0, 0, 0.5f}));
  // "stretch": 0 is turned into anchors, with the upper one at the parent's far corner.
  EXPECT_EQ(built.Get<RectTransform>("CardShade")->AnchorMax(), (Vector2{1, 1}));

  auto* title = built.Get<Text>("CardTitle");
  EXPECT_EQ(title->FontSize(), 80);
  EXPECT_EQ(title->GetColor(), (Color{0.2f, 0.1f, 0.3f, 1}));
  EXPECT_TRUE(title->Bold());
  EXPECT_EQ(title->Alignment(), TextAnchor::MiddleLeft);
  // Neither the style nor the element gives a smallest size; with a font size of 80 the expected
  // value is 40.
  EXPECT_EQ(title->BestFitMinSize(), 40);
  // A text with no "raycast" field takes no taps, unlike CardTimer below, where the file has to
  // say so.
  EXPECT_FALSE(title->RaycastTarget());
  // A "key" gives the text a LocalizedText component. The element holds only the entry; the table
  // comes from the top of the file.
  auto* localized = built.Get<LocalizedText>("CardTitle");
  EXPECT_EQ(localized->String().table, "Screens");
  EXPECT_EQ(localized->String().entry, "paused");
  EXPECT_EQ(built.Get<RectTransform>("CardTitle")->AnchorMax(), (Vector2{0.9f, 1}));

  auto* timer = built.Get<Image>("CardTimer");
  // The file never states an image type: having a "fill" is what makes it Filled.
  EXPECT_EQ(timer->Type(), ImageType::Filled);
  EXPECT_EQ(timer->GetFillMethod(), FillMethod::Radial360);
  EXPECT_EQ(timer->GetFillOrigin(), FillOrigin::Top);
  EXPECT_FLOAT_EQ(timer->FillAmount(), 0.25f);
  EXPECT_FALSE(timer->RaycastTarget());

  GameObject* button = built.Get("CardButton");
  EXPECT_NE(button->GetComponent<Button>(), nullptr);
  EXPECT_FALSE(button->ActiveSelf());
  // The label isn't an element of the file and has no name to look up, so it is reached through
  // its button. It is asserted before use because the lines below dereference it.
  Text* label = button->GetComponentInChildren<Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "OK");
  // The button's "style" goes to its label: 40 and no best fit are the values of "body", not of
  // "title".
  EXPECT_EQ(label->FontSize(), 40);
  EXPECT_FALSE(label->BestFit());
}

// A wrong bind can be found in two ways: CheckBinds compares names and kinds with the parsed file
// and returns the error as text, and BuiltScreen::Get throws on a missing name. Both must give the
// same sentence.
TEST_F(BuiltScreenTest, ANameTheCodeBindsButTheFileLacksIsAClearError) {
  const ScreenFile file = Card();
  struct Case {
    ScreenBind bind;
    const char* error;  // empty: binds fine
  };
  // Covers a plain match, the root itself, a missing name and a name of another kind. The last
  // error states both kinds, so the reader can tell which side to change.
  const Case cases[] = {
      {{"CardTitle", ScreenElementKind::Text}, ""},
      {{"CardUI", ScreenElementKind::Element}, ""},
      {{"CardCount", ScreenElementKind::Text},
       "ui/Card.json: CardCount: the game binds this element but the file lacks it"},
      {{"CardTimer", ScreenElementKind::Text},
       "ui/Card.json: CardTimer: has kind \"image\" but the game binds it as \"text\""},
  };
  for (const Case& c : cases) {
    std::string error;
    // The expected result follows from the expected text: an empty error stands for true, any
    // other for false.
    EXPECT_EQ(file.CheckBinds({c.bind}, error), std::string(c.error).empty()) << c.bind.name;
    EXPECT_EQ(error, c.error);
  }
  // Building doesn't look at what the code binds, so the file without CardCount still builds and
  // the error comes only with the lookup.
  const BuiltScreen built = BuildScreen(canvas, file, theme, TestSprites());
  try {
    built.Get("CardCount");
    // Reached only if Get didn't throw; without it a silent success would pass the test.
    ADD_FAILURE() << "no error for a missing element";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "ui/Card.json: CardCount: the game binds this element but the file lacks it");
  }
}

// A component bound by a table: fields of every form a table assigns, and an operation.
class CardView : public Component {
 public:
  Ref<Text> title;
  // A plain pointer, to show that a table row can fill one as well as a Ref.
  Image* timer = nullptr;
  Ref<GameObject> panel;
  // Two rows of CardTable name this list. Each adds one entry, so it ends up holding CardShade and
  // then CardTimer.
  std::vector<Ref<Image>> images;
  int taps = 0;
  void Tap() { ++taps; }
};

// The label on the card's button: hosted by the button, bound by its own rows.
class CardBadge : public Component {
 public:
  // Bound to CardTitle, which lies outside the button, so a hosted component's rows can reach
  // elements anywhere in the screen.
  Ref<Text> title;
};

// Describes how a CardView is bound, once for both uses. With a null view the rows serve for
// Binds(), which needs only names and kinds; Bind() needs a living view to store into. The
// callbacks report into the given list, which may be null too.
ScreenTable CardTable(CardView* view, std::vector<std::string>* calls = nullptr) {
  using K = ScreenElementKind;
  ScreenTable t;
  // Demands that the element exists with this kind but stores nothing.
  t.Need("CardUI", K::Element);
  t.Field("CardTitle", K::Text, view, &CardView::title);
  t.Field("CardTimer", K::Image, view, &CardView::timer);
  t.Field("CardPanel", K::Panel, view, &CardView::panel);
  t.Field("CardShade", K::Image, view, &CardView::images);
  // An element may appear in several rows: CardTimer has already gone into the view's timer field
  // above.
  t.Field("CardTimer", K::Image, view, &CardView::images);
  // No kind is given here; the row itself implies a button, as the test checks on the list of
  // binds.
  t.Tap("CardButton", view, &CardView::Tap);
  // Binding this row puts a CardBadge on the button. The first function lists the badge's own rows
  // and is also used when names are only read, so it must not dereference the badge. The second
  // belongs to binding and receives the finished component by reference.
  t.Host<CardBadge>(
      "CardButton", K::Button,
      [](ScreenTable& r, CardBadge* badge) {
        r.Field("CardTitle", K::Text, badge, &CardBadge::title);
      },
      [calls](CardBadge&) {
        if (calls) calls->push_back("badge");
      });
  // Hands the element to a function instead of storing it. The list's pointer is captured by
  // value, because the table is returned and its functions run after this function's own variables
  // are gone.
  t.With("CardShade", K::Image, [calls](GameObject* g) {
    if (calls) calls->push_back(g->name);
  });
  return t;
}

// Reads the table without an owner first, as a check of the file, then binds an equal table to a
// real view and follows the results through fields, hosted component, callbacks and a tap.
TEST_F(BuiltScreenTest, ATableIsCheckedAndBoundFromTheSameRows) {
  using K = ScreenElementKind;
  // Read with no owner (as the start-up check reads it): names and kinds only, hosted rows after
  // their host.
  const std::vector<ScreenBind> binds = CardTable(nullptr).Binds();
  std::vector<std::string> names;
  for (const ScreenBind& b : binds) names.push_back(b.name);
  // Nine rows give ten names, because the Host row adds the CardTitle of its badge right after its
  // own CardButton. Elements used by several rows are listed once per row, not merged.
  EXPECT_EQ(names, (std::vector<std::string>{"CardUI", "CardTitle", "CardTimer", "CardPanel",
                                             "CardShade", "CardTimer", "CardButton", "CardButton",
                                             "CardTitle", "CardShade"}));
  // Index 6 is the first CardButton, which comes from the Tap row.
  EXPECT_EQ(binds[6].kind, K::Button);
  const ScreenFile file = Card();
  std::string error;
  EXPECT_TRUE(file.CheckBinds(binds, error)) << error;

  const BuiltScreen built = BuildScreen(canvas, file, theme, TestSprites());
  // The view has to exist before the table is made, since the rows take its address.
  auto* view = built.root->AddComponent<CardView>();
  std::vector<std::string> calls;
  // The table is a temporary and gone after this statement, so the tap raised further down works
  // without it.
  CardTable(view, &calls).Bind(built);
  EXPECT_EQ(view->title.Get(), built.Get<Text>("CardTitle"));
  EXPECT_EQ(view->timer, built.Get<Image>("CardTimer"));
  EXPECT_EQ(view->panel.Get(), built.Get("CardPanel"));
  // Asserted, as the next two lines index into the list.
  ASSERT_EQ(view->images.size(), 2u);
  EXPECT_EQ(view->images[0].Get(), built.Get<Image>("CardShade"));
  EXPECT_EQ(view->images[1].Get(), built.Get<Image>("CardTimer"));
  auto* badge = built.Get("CardButton")->GetComponent<CardBadge>();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->title.Get(), built.Get<Text>("CardTitle"));
  EXPECT_EQ(calls, (std::vector<std::string>{"badge", "CardShade"}));  // in row order
  // Raises the event itself instead of clicking, since the file makes this button inactive.
  built.Get<Button>("CardButton")->onClick.Raise();
  EXPECT_EQ(view->taps, 1);
  // The tap holds the view only while it lives.
  Destroy(view);
  // Runs a frame between the destruction and the next tap, so that the view has time to go.
  engine.RunFrames(1);
  // There is no check after this, as the view and its counter can't be read any more. The test
  // passes if the tap does no harm with the view gone.
  built.Get<Button>("CardButton")->onClick.Raise();
}

// The start-up check and the binding must reject a missing element with the very same text, so a
// reader sees one message wherever the mistake comes to light.
TEST_F(BuiltScreenTest, ATableRowTheFileLacksFailsTheCheckAndTheBindingAlike) {
  using K = ScreenElementKind;
  ScreenTable t;
  t.Need("CardUI", K::Element);
  // The cast gives the null pointer its class: a bare nullptr has a type of its own, from which a
  // template can't deduce CardView.
  t.Field("CardSubtitle", K::Text, static_cast<CardView*>(nullptr), &CardView::title);
  const ScreenFile file = Card();
  std::string error;
  EXPECT_FALSE(file.CheckBinds(t.Binds(), error));
  EXPECT_EQ(error, "ui/Card.json: CardSubtitle: the game binds this element but the file lacks it");

  const BuiltScreen built = BuildScreen(canvas, file, theme, TestSprites());
  auto* view = built.root->AddComponent<CardView>();
  // A second table is needed because the row of the first has no owner to store into.
  ScreenTable bound;
  bound.Field("CardSubtitle", K::Text, view, &CardView::title);
  try {
    // A missing element makes Bind throw, instead of leaving the view with an unset field.
    bound.Bind(built);
    ADD_FAILURE() << "no error for a missing element";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "ui/Card.json: CardSubtitle: the game binds this element but the file lacks it");
  }
}

// A list of five rows 150 high in a 600 × 500 scroll view at (100, 100): the viewport keeps 10
// free at the edges and 30 more at the right for the bar, so it spans y 110..590.
const char* const ListScreen = R"({
  "root": {"name": "ShopUI", "stretch": 0, "children": [
    {"name": "Shop", "kind": "scrollView", "look": "shade", "anchor": [0, 0],
     "position": [100, 100], "size": [600, 500],
     "scroll": {"inertia": false, "scrollbarWidth": 30},
     "layout": {"type": "vertical", "padding": 10, "spacing": 20, "expandHeight": false},
     "children": [
       {"name": "Item0", "kind": "panel", "layoutElement": {"preferredHeight": 150}},
       {"name": "Item1", "kind": "panel", "layoutElement": {"preferredHeight": 150}},
       {"name": "Item2", "kind": "panel", "layoutElement": {"preferredHeight": 150}},
       {"name": "Item3", "kind": "panel", "layoutElement": {"preferredHeight": 150}},
       {"name": "Item4", "kind": "panel", "layoutElement": {"preferredHeight": 150}}
     ]}
  ]}
})";

// Checks the parts a scroll view makes for itself, named after the element: ShopViewport,
// ShopContent and ShopScrollbar. It then checks the layout in numbers, the clipping of taps, and
// the bar's hold on the content.
TEST_F(BuiltScreenTest, AScrollListLaysOutItsRowsClipsThemAndBindsItsBar) {
  const BuiltScreen built = BuildScreen(canvas, Read(ListScreen), theme, TestSprites());
  engine.Frame();
  engine.Frame();  // the bar reads the content's size as laid out at the end of the first
  auto* view = built.Get<ScrollRect>("Shop");
  RectTransform* content = built.Get<RectTransform>("ShopContent");
  EXPECT_EQ(view->Content(), content);
  EXPECT_EQ(view->Viewport(), built.Get<RectTransform>("ShopViewport"));
  EXPECT_NE(built.Get("ShopViewport")->GetComponent<RectMask2D>(), nullptr);
  EXPECT_EQ(content->gameObject()->Parent(), built.Get("ShopViewport"));
  // In the file the rows sit directly under Shop; building moves them into the content, which is
  // what scrolls.
  EXPECT_EQ(built.Get("Item0")->Parent(), content->gameObject());

  // The view covers x 100..700 and y 100..600. The viewport comes out at x 110..650: 10 free on
  // the left, and on the right 10 at the edge, 30 for the bar and a gap of 10.
  const UiRect viewport = built.Get<RectTransform>("ShopViewport")->WorldRect();
  EXPECT_NEAR(viewport.x, 110.f, 0.01f);
  EXPECT_NEAR(viewport.y, 110.f, 0.01f);
  EXPECT_NEAR(viewport.width, 540.f, 0.01f);
  EXPECT_NEAR(viewport.height, 480.f, 0.01f);
  const UiRect bar = built.Get<RectTransform>("ShopScrollbar")->WorldRect();
  // The bar spans x 660..690, which leaves 10 to the viewport on one side and 10 to the view's
  // edge on the other.
  EXPECT_NEAR(bar.x, 660.f, 0.01f);
  EXPECT_NEAR(bar.width, 30.f, 0.01f);

  // The content fits its rows: padding, five rows and four gaps.
  EXPECT_NEAR(content->WorldRect().height, 10 + 5 * 150 + 4 * 20 + 10, 0.01f);
  for (int i = 0; i < 5; ++i) {
    const UiRect row = built.Get<RectTransform>("Item" + std::to_string(i))->WorldRect();
    // The viewport's top is at 590 and the padding takes 10, so the first row's top is at 580.
    // Each further row is 150 + 20 = 170 lower; Item2, for instance, has its top at 240.
    EXPECT_NEAR(row.y + row.height, 580.f - 170.f * i, 0.01f) << i;
    EXPECT_NEAR(row.height, 150.f, 0.01f) << i;
    EXPECT_NEAR(row.x, 120.f, 0.01f) << i;
    // The viewport's width of 540 less 10 of padding on both sides.
    EXPECT_NEAR(row.width, 520.f, 0.01f) << i;
  }

  // Item2 reaches y 90, below the viewport: that part of it takes no tap.
  EXPECT_EQ(UiTree::Raycast({300, 200}), built.Get("Item2"));
  // This point lies inside Item2's own rectangle, y 90..240, but under the viewport's lower edge
  // at 110. The mask keeps the row from taking it, so the tap falls to the view behind.
  EXPECT_EQ(UiTree::Raycast({300, 105}), built.Get("Shop"));

  Scrollbar* scrollbar = built.Get<Scrollbar>("ShopScrollbar");
  EXPECT_EQ(view->VerticalScrollbar(), scrollbar);
  // The handle's share is the visible part of the content, 480 of 850, or about 0.56.
  EXPECT_NEAR(scrollbar->Size(), 480.f / 850.f, 1e-4f);
  // A value of 1 is the top of the list, where a fresh view starts.
  EXPECT_EQ(scrollbar->Value(), 1.f);
  scrollbar->SetValue(0.f);  // the bottom end
  engine.Frame();
  // At the bottom end the content has moved up by what doesn't fit, 850 - 480 = 370.
  EXPECT_NEAR(content->AnchoredPosition().y, 850.f - 480.f, 0.01f);
  // Item4 lay at y -250..-100 before; moved up by 370 it covers 120..270, so the point that hit
  // Item2 now hits it.
  EXPECT_EQ(UiTree::Raycast({300, 200}), built.Get("Item4"));
}

// Six cells in a grid of two rows that scrolls sideways, in a 300 × 300 view at (100, 100): the
// bar runs along the bottom (y 110..134), the viewport above it (x 110..390, y 144..390).
const char* const GridScreen = R"({
  "root": {"name": "CardsUI", "stretch": 0, "children": [
    {"name": "Cards", "kind": "scrollView", "anchor": [0, 0], "position": [100, 100],
     "size": [300, 300], "scroll": {"direction": "horizontal", "inertia": false},
     "layout": {"type": "grid", "rows": 2, "cellSize": [100, 100], "spacing": [10, 10]},
     "children": [
       {"name": "Card0", "kind": "panel"}, {"name": "Card1", "kind": "panel"},
       {"name": "Card2", "kind": "panel"}, {"name": "Card3", "kind": "panel"},
       {"name": "Card4", "kind": "panel"}, {"name": "Card5", "kind": "panel"}
     ]}
  ]}
})";

// The sideways counterpart of the list test. Here the file gives no bar width, so the default of
// 24 shows in the numbers.
TEST_F(BuiltScreenTest, AGridScrollsSidewaysWithItsBarAlongTheBottom) {
  const BuiltScreen built = BuildScreen(canvas, Read(GridScreen), theme, TestSprites());
  engine.Frame();
  engine.Frame();
  const UiRect viewport = built.Get<RectTransform>("CardsViewport")->WorldRect();
  EXPECT_NEAR(viewport.x, 110.f, 0.01f);
  // From the bottom: 10 at the edge, 24 for the bar and a gap of 10 above the view's own 100 give
  // 144. Up to 390 that leaves a height of 246.
  EXPECT_NEAR(viewport.y, 144.f, 0.01f);
  EXPECT_NEAR(viewport.width, 280.f, 0.01f);
  EXPECT_NEAR(viewport.height, 246.f, 0.01f);
  const UiRect bar = built.Get<RectTransform>("CardsScrollbar")->WorldRect();
  EXPECT_NEAR(bar.y, 110.f, 0.01f);
  EXPECT_NEAR(bar.height, 24.f, 0.01f);
  // Three columns of two, filled row by row: the content fits them sideways.
  EXPECT_NEAR(built.Get<RectTransform>("CardsContent")->WorldRect().width, 320.f, 0.01f);
  const UiRect card4 = built.Get<RectTransform>("Card4")->WorldRect();
  // Filling row by row puts Card4 second in the lower row. Its left edge is 110 + 100 + 10 = 220,
  // and its top is 390 - 110 = 280. Filling by columns would put it first in the third column
  // instead.
  EXPECT_NEAR(card4.x, 220.f, 0.01f);
  EXPECT_NEAR(card4.y + card4.height, 280.f, 0.01f);
  EXPECT_NEAR(card4.width, 100.f, 0.01f);
  auto* view = built.Get<ScrollRect>("Cards");
  EXPECT_TRUE(view->Horizontal());
  EXPECT_FALSE(view->Vertical());
  EXPECT_EQ(view->HorizontalScrollbar(), built.Get<Scrollbar>("CardsScrollbar"));
  // Only the bar of the scrolling direction is bound; the other stays null.
  EXPECT_EQ(view->VerticalScrollbar(), nullptr);
  EXPECT_NEAR(built.Get<Scrollbar>("CardsScrollbar")->Size(), 280.f / 320.f, 1e-4f);
}

// Toggles of one group, a slider, a button, a dropdown and a text in a centred column at their own
// sizes; the group sits on the column, built before its toggles.
const char* const SettingsScreen = R"({
  "table": "Screens",
  "root": {"name": "SettingsUI", "stretch": 0, "toggleGroup": {},
    "layout": {"type": "vertical", "spacing": 10, "childAlignment": "upperCenter",
               "controlWidth": false, "controlHeight": false,
               "expandWidth": false, "expandHeight": false},
    "children": [
      {"name": "Tab0", "kind": "toggle", "look": "card", "text": "One",
       "toggle": {"group": "SettingsUI"}},
      {"name": "Tab1", "kind": "toggle", "style": "body", "text": "Two",
       "toggle": {"group": "SettingsUI", "isOn": true}},
      {"name": "Volume", "kind": "slider", "slider": {"max": 10, "value": 7, "wholeNumbers": true}},
      {"name": "Ok", "kind": "button", "look": "card", "text": "OK", "size": [360, 120]},
      {"name": "Language", "kind": "dropdown",
       "dropdown": {"options": ["Polski", "English"], "value": 1}},
      {"name": "VolumeText", "kind": "text", "key": "volume", "args": ["70"]}
    ]}
})";

::testing::AssertionResult SameColor(Color got, Color want) {
  // The largest difference of the four components decides. A tolerance is needed because a tint
  // multiplies floats, and 0.5 * 0.9 need not come out as the exact literal written in a test. On
  // failure the result prints the colour found.
  const float d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g),
                            std::abs(got.b - want.b), std::abs(got.a - want.a)});
  if (d < 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ")";
}

// Checks that settings from the file reach each control, then works the controls with pointer
// events to see the group and the tints respond.
TEST_F(BuiltScreenTest, ControlsTakeTheirSettingsGroupsAndLookTints) {
  const BuiltScreen built = BuildScreen(canvas, Read(SettingsScreen), theme, TestSprites());
  engine.Frame();
  auto* tab0 = built.Get<Toggle>("Tab0");
  auto* tab1 = built.Get<Toggle>("Tab1");
  auto* group = built.Get<ToggleGroup>("SettingsUI");
  // The group is on the root, which is built before the toggles that name it, so they have to find
  // it by name and join in file order.
  EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{tab0, tab1}));
  EXPECT_FALSE(tab0->IsOn());
  EXPECT_TRUE(tab1->IsOn());
  // A look on a toggle colours its target graphic.
  EXPECT_EQ(tab0->TargetGraphic()->GetColor(), (Color{1, 0.9f, 0.8f, 1}));
  EXPECT_EQ(tab1->GetComponentInChildren<Text>(true)->GetText(), "Two");
  EXPECT_EQ(tab1->GetComponentInChildren<Text>(true)->FontSize(), 40);

  auto* volume = built.Get<Slider>("Volume");
  EXPECT_EQ(volume->Value(), 7.f);
  EXPECT_EQ(volume->MaxValue(), 10.f);
  EXPECT_TRUE(volume->WholeNumbers());

  // The column: 80, 80, 80 and 120 high, 10 apart, from the top, centred.
  const UiRect ok = built.Get<RectTransform>("Ok")->WorldRect();
  // The canvas is 1920 high. Two toggles and the slider, 80 each with 10 after it, take 3 * 90 =
  // 270, so the button's top is at 1650. Its 120 comes from the file, the 80s are the controls'
  // own heights.
  EXPECT_NEAR(ok.y + ok.height, 1920.f - 3 * 90.f, 0.01f);
  // Half of the canvas's width of 1080.
  EXPECT_NEAR(ok.x + ok.width * 0.5f, 540.f, 0.01f);

  const UiRect tab0Rect = tab0->GetComponent<RectTransform>()->WorldRect();
  // A point within Tab0, 40 up being the middle of its height of 80. Switching it on must switch
  // Tab1 off, since both are in one group.
  EventSystem::Click({tab0Rect.x + 200, tab0Rect.y + 40});
  EXPECT_TRUE(tab0->IsOn());
  EXPECT_FALSE(tab1->IsOn());

  auto* language = built.Get<Dropdown>("Language");
  EXPECT_EQ(language->Options(), (std::vector<std::string>{"Polski", "English"}));
  // The value is an index from 0, so 1 means "English".
  EXPECT_EQ(language->Value(), 1);
  EXPECT_EQ(built.Get<LocalizedText>("VolumeText")->String().arguments,
            (std::vector<std::string>{"70"}));

  auto* button = built.Get<Button>("Ok");
  Graphic* face = button->TargetGraphic();
  EventSystem::PointerDown(0, {ok.x + ok.width * 0.5f, ok.y + ok.height * 0.5f});
  // The pressed tint multiplies the look's colour: (1, 0.9, 0.8) times 0.5 gives (0.5, 0.45, 0.4).
  // No frame runs in between, so the tint has to take effect at once.
  EXPECT_TRUE(SameColor(face->GetColor(), {0.5f, 0.45f, 0.4f, 1}));
  EventSystem::PointerUp(0, {ok.x + ok.width * 0.5f, ok.y + ok.height * 0.5f});
  // Release must bring back the look's colour exactly; a tint applied to the already tinted colour
  // would drift.
  EXPECT_TRUE(SameColor(face->GetColor(), {1, 0.9f, 0.8f, 1}));
  button->SetInteractable(false);
  // The disabled tint is white with alpha 0.25, so only the alpha changes.
  EXPECT_TRUE(SameColor(face->GetColor(), {1, 0.9f, 0.8f, 0.25f}));
}

// A dropdown whose file gives no options takes them from the code (the settings' locales).
TEST_F(BuiltScreenTest, ADropdownIsBuiltAtItsNaturalSizeAndBoundAsADropdown) {
  // Leaving "dropdown" out is accepted, while an empty "options" list is an error, as the
  // malformed cases show.
  const ScreenFile file = Read(R"({"root": {"name": "Root", "stretch": 0, "children": [
      {"name": "Language", "kind": "dropdown", "anchor": [0.5, 1], "position": [0, -200]}]}})");
  std::string error;
  EXPECT_TRUE(file.CheckBinds({{"Language", ScreenElementKind::Dropdown}}, error)) << error;
  // The element exists but is of another kind; the error must name the kind the file has.
  EXPECT_FALSE(file.CheckBinds({{"Language", ScreenElementKind::Toggle}}, error));
  EXPECT_NE(error.find("has kind \"dropdown\""), std::string::npos) << error;
  const BuiltScreen built = BuildScreen(canvas, file, theme, TestSprites());
  auto* dropdown = built.Get<Dropdown>("Language");
  // The options go in first, because index 1 refers to the second of them.
  dropdown->SetOptions({"Polski", "English"});
  dropdown->SetValueWithoutNotify(1);
  engine.Frame();
  // The file gives no size, so this is the size a dropdown gets by itself.
  EXPECT_EQ(dropdown->GetComponent<RectTransform>()->Size(), (Vector2{500, 110}));
  EXPECT_EQ(dropdown->Value(), 1);
}

// A turned element (a wheel's segment) turns what it holds, for drawing and for taps, and keeps
// its turn through layout passes.
TEST_F(BuiltScreenTest, ATurnedElementTurnsItsChildrenAndWhereTheyTakeTaps) {
  const ScreenFile file = Read(R"({"root": {"name": "Root", "stretch": 0, "children": [
      {"name": "Disc", "size": [400, 400], "rotation": -90, "children": [
        {"name": "Mark", "kind": "button", "anchor": [0.5, 1], "pivot": [0.5, 0.5],
         "position": [0, -50], "size": [80, 80]}]}]}})");
  // The turn is kept on the parsed element in degrees. Mark has none of its own, so whatever turn
  // it shows later comes from the disc.
  ASSERT_FLOAT_EQ(file.Find("Disc")->rotation, -90.f);
  EXPECT_FLOAT_EQ(file.Find("Mark")->rotation, 0.f);
  const BuiltScreen built = BuildScreen(canvas, file, theme, TestSprites());
  // Two frames, so that a layout pass also runs over an element that is already turned.
  engine.Frame();
  engine.Frame();
  GameObject* disc = built.Get("Disc");
  EXPECT_FLOAT_EQ(disc->transform.LocalRotation(), -90.f);
  // Unturned the mark sits 150 above the disc's centre; a quarter turn clockwise puts it right.
  const Vector2 centre = disc->transform.Position();
  // The disc is 400 high, so its top edge is 200 above the centre, and the mark's offset of -50
  // leaves 150. Turning (0, 150) by -90 degrees gives (150, 0).
  const Vector2 mark = built.Get("Mark")->transform.Position();
  EXPECT_NEAR(mark.x - centre.x, 150.f, 0.01f);
  EXPECT_NEAR(mark.y - centre.y, 0.f, 0.01f);
  EXPECT_EQ(UiTree::Raycast(mark), built.Get("Mark"));
  // The place where the mark would be without the turn. It is far more than the mark's half size
  // of 40 away from where it is now, so a hit here would mean that taps ignore the rotation.
  EXPECT_NE(UiTree::Raycast(centre + Vector2{0.f, 150.f}), built.Get("Mark"));
}

}  // namespace
