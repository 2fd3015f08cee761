// The canvas on outputs of every shape: it keeps 1080 units on the narrower axis and grows along
// the other, pointer input and drawing agree on where canvas points land, and a SafeArea element
// follows the display's insets, also when the platform changes them while the app runs, without
// any layout work in frames where nothing changed.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace qf;

struct Output {
  const char* name;
  int width, height;
  SafeAreaInsets insets;
  Vector2 canvas;  // the canvas size it must give
  UiRect safe;     // and the safe rectangle (canvas units, y up)
};

std::ostream& operator<<(std::ostream& os, const Output& o) { return os << o.name; }

class CanvasShape : public ::testing::TestWithParam<Output> {
 protected:
  Display display{DisplayOptions{.headless = true,
                                 .width = GetParam().width,
                                 .height = GetParam().height,
                                 .safeArea = GetParam().insets}};
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Ui");
};

TEST_P(CanvasShape, SizesTheCanvasMapsPointsBothWaysAndKeepsASafeAreaOnTheSafeRect) {
  const Output o = GetParam();
  EXPECT_NEAR(Canvas::Size().x, o.canvas.x, 0.01f);
  EXPECT_NEAR(Canvas::Size().y, o.canvas.y, 0.01f);
  const UiRect safe = Canvas::SafeRect();
  EXPECT_NEAR(safe.x, o.safe.x, 0.01f);
  EXPECT_NEAR(safe.y, o.safe.y, 0.01f);
  EXPECT_NEAR(safe.width, o.safe.width, 0.01f);
  EXPECT_NEAR(safe.height, o.safe.height, 0.01f);

  // The canvas's top-left corner is the output's top-left pixel, its bottom-right the output's
  // bottom-right, and the round trip is exact in between.
  const Vector2 topLeft = UiSystem::CanvasToOutput({0.f, Canvas::Size().y}, display);
  const Vector2 bottomRight = UiSystem::CanvasToOutput({Canvas::Size().x, 0.f}, display);
  EXPECT_NEAR(topLeft.x, 0.f, 0.01f);
  EXPECT_NEAR(topLeft.y, 0.f, 0.01f);
  EXPECT_NEAR(bottomRight.x, static_cast<float>(o.width), 0.01f);
  EXPECT_NEAR(bottomRight.y, static_cast<float>(o.height), 0.01f);
  const Vector2 p = UiSystem::OutputToCanvas({o.width * 0.3f, o.height * 0.8f}, display);
  const Vector2 back = UiSystem::CanvasToOutput(p, display);
  EXPECT_NEAR(back.x, o.width * 0.3f, 0.01f);
  EXPECT_NEAR(back.y, o.height * 0.8f, 0.01f);

  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas");
  GameObject* root = UiBuilder::Element(canvas, "Screen");
  root->GetComponent<RectTransform>()->Stretch();
  GameObject* content = UiBuilder::Element(root, "Content");
  content->AddComponent<SafeArea>();
  GameObject* top = UiBuilder::Element(content, "TopBar");
  top->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
  engine.RunFrames(1);
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->WorldRect(),
            (UiRect{0.f, 0.f, Canvas::Size().x, Canvas::Size().y}));
  const UiRect r = content->GetComponent<RectTransform>()->WorldRect();
  EXPECT_NEAR(r.y, safe.y, 0.01f);
  EXPECT_NEAR(r.y + r.height, safe.y + safe.height, 0.01f);
  EXPECT_NEAR(top->GetComponent<RectTransform>()->WorldRect().y, safe.y + safe.height - 100.f,
              0.01f);

  // Nothing changed: no element is placed again.
  const uint64_t places = LayoutRebuilder::PlaceCount();
  engine.RunFrames(3);
  EXPECT_EQ(LayoutRebuilder::PlaceCount(), places);

  // The platform reports new insets (the notch's band grows): the next layout follows them.
  display.SetSafeArea({o.insets.top + 50, o.insets.bottom});
  engine.RunFrames(1);
  EXPECT_NEAR(top->GetComponent<RectTransform>()->WorldRect().y,
              safe.y + safe.height - 100.f - 50.f / display.UiScale(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CanvasShape,
    ::testing::Values(
        // 9:16: the reference itself; 2 output pixels per canvas unit at 540 wide.
        Output{"phone9x16", 540, 960, {}, {1080, 1920}, {0, 0, 1080, 1920}},
        Output{"phone9x16Notched", 540, 960, {60, 40}, {1080, 1920}, {0, 80, 1080, 1720}},
        // 9:19.5 and 9:21: taller canvases, insets scaled by the same factor.
        Output{"phone9x19_5", 540, 1170, {88, 68}, {1080, 2340}, {0, 136, 1080, 2028}},
        Output{"phone9x21", 720, 1680, {96, 48}, {1080, 2520}, {0, 72, 1080, 2304}},
        Output{"hd720x1280", 720, 1280, {96, 64}, {1080, 1920}, {0, 96, 1080, 1680}},
        // A desktop window wider than 9:16 grows the canvas sideways instead.
        Output{"squareWindow", 1080, 1080, {}, {1920, 1920}, {0, 0, 1920, 1920}}),
    [](const ::testing::TestParamInfo<Output>& i) { return std::string(i.param.name); });

}  // namespace
