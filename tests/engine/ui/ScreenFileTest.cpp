#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace qf;

// Sprites "panel" and "icon" exist; anything else is unknown.
SpriteCatalog TestSprites() {
  return {[](const std::string& n) { return n == "panel" || n == "icon"; },
          [](const std::string&) { return SpritePtr(); }};
}

const char* const ThemeText = R"({
  "colors": {"ink": [0.2, 0.1, 0.3], "dim": [0, 0, 0, 0.5]},
  "textStyles": {
    "title": {"fontSize": 80, "color": "ink", "bold": true, "alignment": "middleLeft",
              "shadow": {"color": "dim", "offset": [2, -2]}},
    "body": {"fontSize": 40, "bestFit": false}
  },
  "looks": {"card": {"sprite": "panel", "color": [1, 0.9, 0.8]}, "shade": {"color": "dim"}}
})";

ThemeFile TestTheme() {
  ThemeFile theme;
  std::string error;
  EXPECT_TRUE(ThemeFile::Parse(ThemeText, "theme.json", TestSprites(), theme, error)) << error;
  return theme;
}

struct Malformed {
  const char* name;
  const char* text;
  const char* where;  // "<file>: <where>: " must open the error
  const char* what;   // a piece of what the error must say
};

class MalformedScreenFile : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedScreenFile, GivesOneLineNamingTheFileAndElement) {
  ScreenFile file;
  std::string error;
  EXPECT_FALSE(
      ScreenFile::Parse(GetParam().text, "ui/Pause.json", TestTheme(), TestSprites(), file, error));
  EXPECT_EQ(error.rfind(std::string("ui/Pause.json: ") + GetParam().where + ": ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().what), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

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
                  "(file)", "no \"table\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedTheme {
  const char* name;
  const char* text;
  const char* where;
  const char* what;
};

class MalformedThemeFile : public ::testing::TestWithParam<MalformedTheme> {};

TEST_P(MalformedThemeFile, GivesOneLineNamingTheFileAndEntry) {
  ThemeFile theme;
  std::string error;
  EXPECT_FALSE(ThemeFile::Parse(GetParam().text, "ui/theme.json", TestSprites(), theme, error));
  EXPECT_EQ(error.rfind(std::string("ui/theme.json: ") + GetParam().where + ": ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().what), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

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
        MalformedTheme{"unknown_section", R"({"fonts": {}})", "(file)", "\"fonts\""}),
    [](const auto& info) { return std::string(info.param.name); });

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

class BuiltScreenTest : public ::testing::Test {
 protected:
  BuiltScreenTest()
      : engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}) {
    canvas = UiBuilder::Canvas(scene, "Canvas");
  }
  ~BuiltScreenTest() override {
    EventSystem::CancelAll();
    Font::CloseAll();
  }
  ScreenFile Card() {
    ScreenFile file;
    std::string error;
    EXPECT_TRUE(ScreenFile::Parse(CardScreen, "ui/Card.json", theme, TestSprites(), file, error))
        << error;
    return file;
  }
  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("Screens");
  GameObject* canvas = nullptr;
  ThemeFile theme = TestTheme();
};

TEST_F(BuiltScreenTest, HasTheFilesTreeWithItsPlacementStylesAndLooks) {
  const BuiltScreen built = BuildScreen(canvas, Card(), theme, TestSprites());
  ASSERT_EQ(built.root->name, "CardUI");
  ASSERT_EQ(built.root->Parent(), canvas);

  std::vector<std::string> order;
  for (const auto& child : built.Get("CardPanel")->Children()) order.push_back(child->name);
  EXPECT_EQ(order, (std::vector<std::string>{"CardTitle", "CardTimer", "CardButton"}));

  auto* panel = built.Get<RectTransform>("CardPanel");
  EXPECT_EQ(panel->AnchorMin(), (Vector2{0.5f, 1}));
  EXPECT_EQ(panel->Pivot(), (Vector2{0.5f, 1}));
  EXPECT_EQ(panel->AnchoredPosition(), (Vector2{0, -100}));
  EXPECT_EQ(panel->SizeDelta(), (Vector2{600, 400}));
  EXPECT_EQ(built.Get<Image>("CardPanel")->GetColor(), (Color{1, 0.9f, 0.8f, 1}));
  EXPECT_EQ(built.Get<Image>("CardShade")->GetColor(), (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(built.Get<RectTransform>("CardShade")->AnchorMax(), (Vector2{1, 1}));

  auto* title = built.Get<Text>("CardTitle");
  EXPECT_EQ(title->FontSize(), 80);
  EXPECT_EQ(title->GetColor(), (Color{0.2f, 0.1f, 0.3f, 1}));
  EXPECT_TRUE(title->Bold());
  EXPECT_EQ(title->Alignment(), TextAnchor::MiddleLeft);
  EXPECT_EQ(title->BestFitMinSize(), 40);
  EXPECT_FALSE(title->RaycastTarget());
  auto* localized = built.Get<LocalizedText>("CardTitle");
  EXPECT_EQ(localized->String().table, "Screens");
  EXPECT_EQ(localized->String().entry, "paused");
  EXPECT_EQ(built.Get<RectTransform>("CardTitle")->AnchorMax(), (Vector2{0.9f, 1}));

  auto* timer = built.Get<Image>("CardTimer");
  EXPECT_EQ(timer->Type(), ImageType::Filled);
  EXPECT_EQ(timer->GetFillMethod(), FillMethod::Radial360);
  EXPECT_EQ(timer->GetFillOrigin(), FillOrigin::Top);
  EXPECT_FLOAT_EQ(timer->FillAmount(), 0.25f);
  EXPECT_FALSE(timer->RaycastTarget());

  GameObject* button = built.Get("CardButton");
  EXPECT_NE(button->GetComponent<Button>(), nullptr);
  EXPECT_FALSE(button->ActiveSelf());
  Text* label = button->GetComponentInChildren<Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "OK");
  EXPECT_EQ(label->FontSize(), 40);
  EXPECT_FALSE(label->BestFit());
}

TEST_F(BuiltScreenTest, ANameTheCodeBindsButTheFileLacksIsAClearError) {
  const ScreenFile file = Card();
  struct Case {
    ScreenBind bind;
    const char* error;  // empty: binds fine
  };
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
    EXPECT_EQ(file.CheckBinds({c.bind}, error), std::string(c.error).empty()) << c.bind.name;
    EXPECT_EQ(error, c.error);
  }
  const BuiltScreen built = BuildScreen(canvas, file, theme, TestSprites());
  try {
    built.Get("CardCount");
    ADD_FAILURE() << "no error for a missing element";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "ui/Card.json: CardCount: the game binds this element but the file lacks it");
  }
}

}  // namespace
