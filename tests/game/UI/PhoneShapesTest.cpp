// The menu and the HUD on phones of every portrait shape from 9:16 to 9:21, with and without the
// bands a notch and a home bar take: the canvas grows to the screen's shape and every active
// element of both screens lies inside the safe rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace qf;

struct Shape {
  const char* name;
  int width, height;
  SafeAreaInsets insets;
};

std::ostream& operator<<(std::ostream& os, const Shape& s) { return os << s.name; }

// Every active element at or below `root` whose world rectangle leaves `safe` (by more than a
// rounding error), as "name [x, y, w, h]".
void Outside(const GameObject& root, const UiRect& safe, std::vector<std::string>& out) {
  if (!root.ActiveInHierarchy()) return;
  if (const auto* rt = root.GetComponent<RectTransform>()) {
    const UiRect r = rt->WorldRect();
    constexpr float e = 0.5f;
    if (r.x < safe.x - e || r.y < safe.y - e || r.x + r.width > safe.x + safe.width + e ||
        r.y + r.height > safe.y + safe.height + e)
      out.push_back(root.name + " [" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                    std::to_string(r.width) + ", " + std::to_string(r.height) + "]");
  }
  for (const auto& c : root.Children()) Outside(*c, safe, out);
}

class PhoneShapes : public ::testing::TestWithParam<Shape> {
 protected:
  PhoneShapes() {
    Application::SetSystemLanguageOverride("English");
    BootSceneOptions::Current().timeSites = std::vector<std::string>{};
    RegisterGameScenes();
  }
  ~PhoneShapes() override {
    TweenManager::Main().KillAll();
    Time::SetTimeScale(1.f);
    BootSceneOptions::Current().timeSites.reset();
    Application::SetSystemLanguageOverride(nullptr);
  }

  LogCapture log;
  // Outlives the engine, as the app's display does.
  Display display{DisplayOptions{.headless = true,
                                 .width = GetParam().width,
                                 .height = GetParam().height,
                                 .safeArea = GetParam().insets}};
  Engine engine{EngineOptions{.headless = true, .seed = 5, .persistPreferences = false}};
};

TEST_P(PhoneShapes, TheMenuAndTheHudLieInsideTheSafeArea) {
  const Shape shape = GetParam();
  const float scale = shape.width / Canvas::kWidth;
  EXPECT_FLOAT_EQ(Canvas::Size().x, Canvas::kWidth);
  EXPECT_NEAR(Canvas::Size().y, shape.height / scale, 0.01f);
  const UiRect safe = Canvas::SafeRect();
  EXPECT_NEAR(safe.y, shape.insets.bottom / scale, 0.01f);
  EXPECT_NEAR(safe.y + safe.height, (shape.height - shape.insets.top) / scale, 0.01f);

  SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
  engine.RunFrames(2);
  ASSERT_NE(SaveManager::instance, nullptr);
  SaveManager::instance->state.tutorialDone = true;
  ASSERT_TRUE(engine.RunUntil([] { return ui::FindVisible("MenuPanel") != nullptr; }, 900));
  engine.RunFrames(40);
  GameObject* menu = ui::FindVisible("MenuPanel");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> outside;
  Outside(*menu, safe, outside);
  EXPECT_TRUE(outside.empty()) << "menu: " << ::testing::PrintToString(outside);

  GameManager::instance->StartGame();
  ASSERT_TRUE(engine.RunUntil([] { return ui::FindVisible("SessionPanel") != nullptr; }, 300));
  engine.RunFrames(5);
  GameObject* hud = ui::FindVisible("SessionPanel");
  ASSERT_NE(hud, nullptr);
  outside.clear();
  Outside(*hud, safe, outside);
  EXPECT_TRUE(outside.empty()) << "HUD: " << ::testing::PrintToString(outside);
}

// The daily row shares the menu with the counters, the title, the best score, the play button,
// the hint, the mode switch and the button row: on every shape it overlaps none of them.
TEST_P(PhoneShapes, TheDailyRowOverlapsNoOtherMenuElement) {
  SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
  engine.RunFrames(2);
  ASSERT_NE(SaveManager::instance, nullptr);
  SaveManager::instance->state.tutorialDone = true;
  ASSERT_TRUE(engine.RunUntil([] { return ui::FindVisible("MenuPanel") != nullptr; }, 900));
  engine.RunFrames(40);
  GameObject* menu = ui::FindVisible("MenuPanel");
  ASSERT_NE(menu, nullptr);
  GameObject* row = ui::FindVisible("DailyRow");
  ASSERT_NE(row, nullptr);
  const UiRect d = row->GetComponent<RectTransform>()->WorldRect();
  std::vector<std::string> overlapping;
  int others = 0;
  for (const auto& c : menu->Children()) {
    if (c.get() == row || !c->ActiveInHierarchy()) continue;
    const auto* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    ++others;
    const UiRect r = rt->WorldRect();
    constexpr float e = 0.5f;
    if (r.x < d.x + d.width - e && d.x < r.x + r.width - e && r.y < d.y + d.height - e &&
        d.y < r.y + r.height - e)
      overlapping.push_back(c->name);
  }
  EXPECT_GE(others, 7);
  EXPECT_TRUE(overlapping.empty()) << ::testing::PrintToString(overlapping);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhoneShapes,
    ::testing::Values(Shape{"w540h960", 540, 960, {}}, Shape{"w540h1170", 540, 1170, {}},
                      Shape{"w720h1280", 720, 1280, {}}, Shape{"w540h1260", 540, 1260, {}},
                      Shape{"w540h960Notched", 540, 960, {60, 40}},
                      Shape{"w540h1170Notched", 540, 1170, {88, 68}},
                      Shape{"w720h1280Notched", 720, 1280, {96, 64}},
                      Shape{"w540h1260Notched", 540, 1260, {110, 70}}),
    [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
