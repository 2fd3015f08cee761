/*
 * A screen file is parsed with a small theme, built under a headless canvas and drawn, and
 * LayoutCheck then reports its findings on the built tree. The path matters: a frame without texts
 * supplies the background picture, the texts come back for one more frame, and only then does the
 * check run with both the tree and the picture. Tests search the findings by kind and by the end
 * of an element's path. The contrast arithmetic is tested apart, without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace qf;

// "icon" is a plain picture (not sliced); anything else is unknown.
SpriteCatalog FixtureSprites() {
  // Static, so that each catalog made here hands out the same sprite object. The first function
  // tells whether a name is known, the second returns its sprite or an empty pointer.
  static const SpritePtr icon = [] {
    auto s = std::make_shared<Sprite>();
    s->name = "icon";
    s->rect = {0, 0, 64, 64};
    return SpritePtr(s);
  }();
  return {[](const std::string& n) { return n == "icon"; },
          [](const std::string& n) { return n == "icon" ? icon : SpritePtr(); }};
}

// The colours are far apart in contrast against cream: white reaches about 1.07, ink about 12.
// Body text may shrink from 40 down to 30 before it counts as not fitting.
const char* const FixtureTheme = R"({
  "colors": {"cream": [1, 0.97, 0.9, 1], "ink": [0.24, 0.17, 0.2, 1], "pale": [1, 1, 1, 1]},
  "textStyles": {
    "pale": {"fontSize": 40, "color": "pale", "bestFit": false},
    "body": {"fontSize": 40, "color": "ink", "bestFit": true, "bestFitMin": 30}
  },
  "looks": {"cream": {"color": "cream"}}
})";

class LayoutCheckTest : public ::testing::Test {
 protected:
  LayoutCheckTest()
      : engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}) {
    canvas = UiBuilder::Canvas(scene, "Canvas");
  }
  // This body runs before the members are destroyed, so pending events and open fonts are dropped
  // while the engine still exists.
  ~LayoutCheckTest() override {
    EventSystem::CancelAll();
    Font::CloseAll();
  }

  // Builds the file, renders it with its texts hidden and checks it.
  std::vector<LayoutFinding> Check(const std::string& file) {
    ThemeFile theme;
    std::string error;
    // EXPECT is used because gtest's ASSERT macros return without a value, which does not compile
    // in a function that returns one. The helper therefore carries on after a failure.
    EXPECT_TRUE(ThemeFile::Parse(FixtureTheme, "theme.json", FixtureSprites(), theme, error))
        << error;
    ScreenFile screen;
    EXPECT_TRUE(ScreenFile::Load(file, theme, FixtureSprites(), screen, error)) << error;
    Display display{DisplayOptions{.headless = true, .width = 540, .height = 960}};
    EXPECT_TRUE(display.Ok());
    WorldRenderer::Attach(engine, display);
    const BuiltScreen built = BuildScreen(canvas, screen, theme, FixtureSprites());
    engine.Frame();
    LayoutCheck::HideTexts(*built.root, true);
    engine.Frame();
    // Read before the texts are shown again, since the next frame draws them back in.
    const Bitmap background = display.LastFrame();
    LayoutCheck::HideTexts(*built.root, false);
    engine.Frame();
    std::vector<LayoutFinding> findings = LayoutCheck::Run(*built.root, &background, &display);
    // The display is local to this function, so the renderer is detached before it goes out of
    // scope.
    WorldRenderer::Detach();
    return findings;
  }

  static bool Has(const std::vector<LayoutFinding>& findings, LayoutFinding::Kind kind,
                  const std::string& element, const std::string& other = "") {
    // Either side of a finding may hold either name, so the order of a pair does not matter; an
    // empty second name accepts any partner. Matching the end of the path keeps similar names
    // apart: BrokenCover does not match a path ending in BrokenCoveredButton.
    return std::any_of(findings.begin(), findings.end(), [&](const LayoutFinding& f) {
      const auto ends = [](const std::string& path, const std::string& name) {
        return path.size() >= name.size() &&
               path.compare(path.size() - name.size(), name.size(), name) == 0;
      };
      return f.kind == kind && (ends(f.element, element) || ends(f.other, element)) &&
             (other.empty() || ends(f.element, other) || ends(f.other, other));
    });
  }

  Engine engine;
  // Initialised from the engine, so it must stay declared after it.
  Scene& scene = engine.Scenes().CreateScene("Screens");
  GameObject* canvas = nullptr;
};

TEST_F(LayoutCheckTest, AScreenBrokenOnPurposeShowsEachOfItsFaults) {
  const auto findings =
      Check(std::string(QF_SOURCE_DIR) + "/tests/engine/ui/fixtures/BrokenLayout.json");
  using K = LayoutFinding::Kind;
  EXPECT_TRUE(Has(findings, K::LowContrast, "BrokenPaleText"));
  EXPECT_TRUE(Has(findings, K::TextDoesNotFit, "BrokenLongText"));
  EXPECT_TRUE(Has(findings, K::Overlap, "BrokenPriceIcon", "BrokenPriceText"));
  EXPECT_TRUE(Has(findings, K::SmallTapTarget, "BrokenTinyButton"));
  EXPECT_TRUE(Has(findings, K::ControlCovered, "BrokenCoveredButton", "BrokenCover"));
  // Declared in the file: the badge's count sits on its icon on purpose.
  EXPECT_FALSE(Has(findings, K::Overlap, "BrokenBadgeIcon", "BrokenBadgeText"));
  // Ink on cream reads; the price is only wrong where it stands.
  EXPECT_FALSE(Has(findings, K::LowContrast, "BrokenPriceText"));
  EXPECT_FALSE(Has(findings, K::LowContrast, "BrokenLongText"));
  for (const LayoutFinding& f : findings)
    EXPECT_NE(f.kind, K::OutsideScreen) << f.element << ": " << f.detail;
}

TEST(LayoutCheckContrast, FollowsTheReadabilityRatios) {
  struct Case {
    float a[3], b[3], ratio;
  } cases[] = {
      {{1, 1, 1}, {0, 0, 0}, 21.f},
      {{1, 1, 1}, {1, 1, 1}, 1.f},
      {{1, 1, 1}, {1, 0.97f, 0.9f}, 1.07f},            // white on cream: unreadable
      {{0.24f, 0.17f, 0.2f}, {1, 0.97f, 0.9f}, 12.f},  // ink on cream
  };
  // The last case gives the darker colour first and still expects a ratio above 1, so the order of
  // the arguments must not matter. White on black is (1 + 0.05) / (0 + 0.05) = 21.
  for (const Case& c : cases) {
    const float r = LayoutCheck::ContrastRatio(LayoutCheck::Luminance(c.a[0], c.a[1], c.a[2]),
                                               LayoutCheck::Luminance(c.b[0], c.b[1], c.b[2]));
    // The tolerance is relative: 6 percent is 1.26 at a ratio of 21 but only about 0.06 near 1.
    EXPECT_NEAR(r, c.ratio, c.ratio * 0.06f);
  }
}

}  // namespace
