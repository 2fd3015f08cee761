/*
 * Tests the interactive controls by sending pointer events at canvas coordinates, with y pointing
 * up, and reading the state that results. ControlsTest supplies a headless engine, a canvas and a
 * log of toggle changes; the group, scroll bar and best-fit suites build on it. The pointer path
 * goes from EventSystem through the raycast to the control, which notifies its listeners. One test
 * draws into a small bitmap instead, to compare the clipping of pixels with that of clicks.
 * Pointer state and fonts are static, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace qf;

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() : engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}) {
    canvas = UiBuilder::Canvas(scene, "Canvas");
  }
  // Pointers still held by a test are cancelled here, before the members go and take the pressed
  // objects with them.
  ~ControlsTest() override {
    EventSystem::CancelAll();
    Font::CloseAll();  // measured texts opened the font
  }
  // A 100 × 100 toggle centred at `centre`; its changes are logged as
  // "<name>=<0|1>".
  Toggle* MakeToggle(const std::string& name, Vector2 centre, ToggleGroup* group) {
    Toggle* t = UiBuilder::Toggle(canvas, name, name);
    // Both anchors are the canvas's lower-left corner and the pivot is the middle, so `centre` is
    // a canvas point that can be given to Click as it stands.
    t->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {100, 100});
    t->SetGroup(group);
    // The name is captured by value, since the parameter is gone by the time the toggle changes.
    t->onValueChanged.Add([this, name](bool on) { log.push_back(name + "=" + (on ? "1" : "0")); });
    return t;
  }
  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("Controls");
  GameObject* canvas = nullptr;
  std::vector<std::string> log;
};

TEST_F(ControlsTest, ToggleFlipsOnTapAndShowsItsMarkOnlyWhenOn) {
  Toggle* t = MakeToggle("Music", {540, 960}, nullptr);
  // The canvas gets a frame before the first click, so the toggle has been started and placed.
  engine.Frame();
  EXPECT_FALSE(t->IsOn());
  EXPECT_FALSE(t->GetGraphic()->Enabled());
  EventSystem::Click({540, 960});
  EXPECT_TRUE(t->IsOn());
  EXPECT_TRUE(t->GetGraphic()->Enabled());
  // This switches the toggle off without an entry in the log. SetIsOn(false) then finds nothing to
  // change, and the last click meets a control that takes no input, so "Music=1" stays the only
  // entry.
  t->SetIsOnWithoutNotify(false);
  t->SetIsOn(false);  // no change, no notification
  t->SetInteractable(false);
  EventSystem::Click({540, 960});
  EXPECT_FALSE(t->IsOn());
  EXPECT_EQ(log, (std::vector<std::string>{"Music=1"}));
}

// One row of the group table: the taps to make, then the final states of toggles A, B and C and
// the exact sequence of notifications.
struct GroupCase {
  const char* what;
  bool allowSwitchOff;
  std::vector<int> taps;  // toggle index tapped, in order
  std::vector<bool> finalOn;
  std::vector<std::string> log;
};

// ControlsTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ToggleGroups : public ControlsTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(ToggleGroups, AtMostOneIsOnAndSwitchingOffIsOnlyAllowedWhenSaid) {
  const GroupCase& c = GetParam();
  GameObject* holder = UiBuilder::Element(canvas, "Tabs");
  auto* group = holder->AddComponent<ToggleGroup>();
  group->SetAllowSwitchOff(c.allowSwitchOff);
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i)
    toggles.push_back(
        MakeToggle(std::string(1, static_cast<char>('A' + i)), {200.f + 300.f * i, 500}, group));
  // When switch-off is not allowed, the group turns the first toggle on by itself during these
  // frames, which is where the leading "A=1" in the log comes from. The taps have to wait for
  // that.
  engine.RunFrames(2);  // the group starts
  for (int i : c.taps) EventSystem::Click({200.f + 300.f * i, 500});
  for (size_t i = 0; i < toggles.size(); ++i)
    EXPECT_EQ(toggles[i]->IsOn(), c.finalOn[i]) << c.what << ", toggle " << i;
  EXPECT_EQ(log, c.log) << c.what;
}

// In the first row the group starts with A=1, and the tap on B logs A=0 before B=1, so the old
// choice goes off before the new one reports. In the second row the second tap on C is refused and
// logs nothing. With switch-off allowed nothing is on at the start, so there A=1 comes from the
// first tap.
INSTANTIATE_TEST_SUITE_P(
    Table, ToggleGroups,
    ::testing::Values(GroupCase{"the first is turned on when none is and a tap moves the choice",
                                false,
                                {1},
                                {false, true, false},
                                {"A=1", "A=0", "B=1"}},
                      GroupCase{"tapping the one that is on keeps it on",
                                false,
                                {2, 2},
                                {false, false, true},
                                {"A=1", "A=0", "C=1"}},
                      GroupCase{"switch-off allowed: none starts on and a second tap turns it off",
                                true,
                                {0, 0},
                                {false, false, false},
                                {"A=1", "A=0"}},
                      GroupCase{"switch-off allowed: still exclusive",
                                true,
                                {0, 2},
                                {false, false, true},
                                {"A=1", "A=0", "C=1"}}));

TEST_F(ControlsTest, AToggleTurnedOnByCodeOrDestroyedKeepsTheGroupConsistent) {
  GameObject* holder = UiBuilder::Element(canvas, "Tabs");
  auto* group = holder->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", {200, 500}, group);
  Toggle* b = MakeToggle("B", {500, 500}, group);
  engine.Frame();
  // Setting a toggle from code goes through the group just as a tap does, so A has to go off at
  // once, without a frame in between.
  b->SetIsOn(true);
  EXPECT_FALSE(a->IsOn());
  EXPECT_EQ(group->FirstActiveToggle(), b);
  Destroy(b->gameObject());
  engine.Frame();
  // The group must not keep a pointer to the destroyed toggle; one frame after Destroy it lists A
  // alone.
  EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{a}));
  a->SetIsOn(true);
  EXPECT_TRUE(a->IsOn());
  a->SetGroup(nullptr);  // out of the group it may go off
  a->SetIsOn(false);
  EXPECT_FALSE(a->IsOn());
}

// A 600 × 600 scroll view at (100, 100) (viewport 580 high, 10 in from each edge) with content
// 2000 high, and a vertical scroll bar 40 wide beside it whose handle slides over its full height.
class ScrollbarBinding : public ControlsTest {
 protected:
  // The base constructor has already made the canvas. Inertia is switched off so that the content
  // stays where a drag leaves it and positions can be compared exactly. The frame at the end lays
  // everything out and brings the bar in line with the content.
  ScrollbarBinding() {
    view = UiBuilder::ScrollView(canvas, "List");
    view->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 600});
    view->SetInertia(false);
    view->Content()->SetSizeDelta({0, 2000});
    bar = UiBuilder::Scrollbar(canvas, "Bar");
    bar->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {800, 100}, {40, 600});
    view->SetVerticalScrollbar(bar);
    engine.Frame();
  }
  // Read afresh on each call, since the handle moves and changes its height during a test.
  UiRect Handle() const { return bar->HandleRect()->WorldRect(); }
  ScrollRect* view = nullptr;
  Scrollbar* bar = nullptr;
};

TEST_F(ScrollbarBinding, TheBarFollowsTheContent) {
  // The bar's size is the visible share of the content: 580 of 2000 units, or 0.29.
  EXPECT_NEAR(bar->Size(), 580.f / 2000.f, 1e-5f);
  EXPECT_EQ(bar->Value(), 1.f);  // the top is shown
  // With the value at 1 the handle touches the bar's upper end, at 100 + 600 = 700.
  EXPECT_NEAR(Handle().y + Handle().height, 700.f, 0.01f);
  // The player drags the content up by 710: half of the 1420 it can travel.
  EventSystem::PointerDown(0, {400, 300});
  // The first move starts the drag. The distance still counts from the press, 1010 - 300 = 710,
  // and the drag goes on although the pointer has left the view, whose top is at 700.
  EventSystem::PointerMove(0, {400, 400});
  EventSystem::PointerMove(0, {400, 1010});
  EventSystem::PointerUp(0, {400, 1010});
  EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
  // At half its travel the handle is centred on the bar: 100 + 600 / 2 = 400.
  EXPECT_NEAR(Handle().y + Handle().height * 0.5f, 400.f, 0.01f);
  // Longer content: the handle shrinks.
  view->Content()->SetSizeDelta({0, 5800});
  engine.Frame();
  EXPECT_NEAR(bar->Size(), 0.1f, 1e-5f);
}

TEST_F(ScrollbarBinding, TheBarMovesTheContent) {
  std::vector<Vector2> seen;
  view->onValueChanged.Add([&](Vector2 p) { seen.push_back(p); });
  bar->SetValue(0.f);  // the bottom end
  // The content can travel 2000 - 580 = 1420. It moves within the SetValue call; no frame is run
  // in between.
  EXPECT_NEAR(view->Content()->AnchoredPosition().y, 1420.f, 0.01f);
  // Bar and view drive each other, so this guards against an echo: one change of the bar gives one
  // notification from the view.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].y, 0.f, 1e-5f);
  // Pressing the bar beside the handle brings the handle's centre under the finger: the upper
  // end of its travel here.
  EventSystem::PointerDown(0, {820, 690});
  // The handle is 600 * 0.29 = 174 high, so its centre can rise no further than 700 - 87 = 613. A
  // press at 690 is beyond that and is held at the end, value 1.
  EXPECT_EQ(bar->Value(), 1.f);
  EXPECT_NEAR(view->Content()->AnchoredPosition().y, 0.f, 0.01f);
  EventSystem::PointerUp(0, {820, 690});
  // Grabbed off its centre, the handle keeps its place under the finger and the content follows
  // the handle's share of its travel.
  const float travel = 600.f * (1.f - bar->Size());
  // The press lands 30 above the handle's centre, at 643, which is still on the handle (526 to
  // 700), so it counts as a grab and not as a press beside it.
  const float grab = Handle().y + Handle().height * 0.5f + 30.f;
  EventSystem::PointerDown(0, {820, grab});
  EXPECT_EQ(bar->Value(), 1.f);
  EventSystem::PointerMove(0, {820, grab - 20.f});
  // A quarter of the 426 units of travel is 106.5 down, which gives 0.75. If the handle were
  // centred under the finger instead, the 30 units would be lost and the value would be about
  // 0.82.
  EventSystem::PointerMove(0, {820, grab - travel * 0.25f});
  EventSystem::PointerUp(0, {820, grab - travel * 0.25f});
  EXPECT_NEAR(bar->Value(), 0.75f, 1e-4f);
  EXPECT_NEAR(view->NormalizedPosition().y, 0.75f, 1e-4f);
}

TEST_F(ControlsTest, ScrollContentIsClippedToItsViewportForThePointer) {
  int under = 0, row = 0;
  qf::Button* below = UiBuilder::Button(canvas, "Below", "", nullptr);
  // This button fills the canvas and is made before the list, so it lies underneath and receives
  // the clicks that the list lets through.
  below->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920});
  below->onClick.Add([&] { ++under; });
  ScrollRect* view = UiBuilder::ScrollView(canvas, "List");
  view->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {100, 500}, {600, 600});
  view->Content()->SetSizeDelta({0, 2000});
  // A row reaching far below the viewport's bottom edge (y 510).
  qf::Button* r = UiBuilder::Button(view->Content()->gameObject(), "Row", "", nullptr);
  // The viewport's top is at 500 + 600 - 10 = 1090. The row starts 300 below it, at 790, and is
  // 1000 high, so it runs down to -210: both clicks fall on its rectangle, and clipping alone
  // separates them.
  r->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {0, 1000});
  r->onClick.Add([&] { ++row; });
  EventSystem::Click({400, 700});  // inside the viewport
  EventSystem::Click({400, 300});  // on the row, but below the viewport
  EXPECT_EQ(row, 1);
  EXPECT_EQ(under, 1);
  EXPECT_EQ(UiTree::Raycast({400, 300}), below->gameObject());
}

TEST_F(ControlsTest, ScrollContentIsClippedToItsViewportWhenDrawn) {
  Display display{
      DisplayOptions{.headless = true, .width = 108, .height = 192}};  // 0.1 px per unit
  ASSERT_TRUE(display.Ok());
  // The display is a local and dies before the fixture's engine, so the renderer has to be
  // detached again within this test. A failing ASSERT returns at once, so none may stand between
  // Attach and Detach.
  WorldRenderer::Attach(engine, display);
  ScrollRect* view = UiBuilder::ScrollView(canvas, "List");
  view->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {100, 500}, {600, 600});
  view->GetComponent<Image>()->SetColor({0, 0, 1, 1});
  view->Content()->SetSizeDelta({0, 2000});
  // The red panel hangs from the viewport's top at 1090 and is 2000 high, so without clipping it
  // would cover the sample at y 300.
  GameObject* tall = UiBuilder::Panel(view->Content()->gameObject(), "Tall", nullptr, {1, 0, 0, 1});
  tall->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {400, 2000});
  engine.Frame();
  WorldRenderer::Detach();
  const Bitmap frame = display.LastFrame();
  ASSERT_FALSE(frame.Empty());
  auto at = [&](float x, float y) {
    // Canvas y points up and bitmap rows run down, so y is flipped before scaling: (400, 800) is
    // read at column 40, row 112.
    return frame.Get(static_cast<int>(x * 0.1f), static_cast<int>((1920.f - y) * 0.1f));
  };
  // The point at y 505 lies in the strip of 10 units between the view's edge at 500 and the
  // viewport's at 510, which is one pixel row here.
  const Rgba inside = at(400, 800), below = at(400, 300), frameEdge = at(400, 505);
  EXPECT_EQ((std::vector<int>{inside.r, inside.g, inside.b}), (std::vector<int>{255, 0, 0}));
  EXPECT_NE(below.r, 255) << "the content is drawn below the viewport";
  EXPECT_EQ(frameEdge.b, 255);  // the scroll view's own frame is there, not the content
}

struct FitCase {
  const char* what;
  std::string text;
  int fontSize, minSize;
  Vector2 box;
  bool fitsAtFullSize;
  bool oneLine = false;  // a single word, which must never be broken while the font may shrink
};

class BestFit : public ControlsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BestFit, ShrinksUntilTheTextFitsButNeverBelowTheMinimum) {
  const FitCase& c = GetParam();
  Text* t = UiBuilder::Label(canvas, "Label", c.text, c.fontSize, Color::White());
  t->GetComponent<RectTransform>()->SetSizeDelta(c.box);
  t->SetBestFit(true, c.minSize);
  // The layout is computed from the box passed in, so no frame is needed.
  const Text::LayoutResult r = t->ComputeLayout(c.box.x, c.box.y);
  EXPECT_GE(r.fontSize, c.minSize) << c.what;
  EXPECT_LE(r.fontSize, c.fontSize) << c.what;
  // A text that ends at the minimum size reaches neither branch, because it may still overflow its
  // box.
  if (c.fitsAtFullSize) {
    EXPECT_EQ(r.fontSize, c.fontSize) << c.what;
  } else if (r.fontSize > c.minSize) {
    EXPECT_LE(r.height, c.box.y + 0.5f) << c.what;  // shrunk just as far as needed
    EXPECT_LE(r.width, c.box.x + 0.5f) << c.what;
    const Text::LayoutResult larger = [&] {
      // The probe is a fixed-size text slightly larger than the result, and it must no longer fit.
      // The margin grows with the size, from 2 for small fonts to 3 at size 31, since (31 + 1) /
      // 16 = 2, plus 1. The search may therefore stop a little short of the largest size that
      // fits.
      Text probe(c.text, r.fontSize + std::max(1, (r.fontSize + 1) / 16) + 1);
      return probe.ComputeLayout(c.box.x, c.box.y);
    }();
    // A single word may fit the box by breaking into two lines, so for such cases a break counts
    // as not fitting too.
    EXPECT_TRUE(larger.height > c.box.y + 0.5f || larger.width > c.box.x + 0.5f ||
                (c.oneLine && larger.lines.size() > 1))
        << c.what;
  }
  if (c.oneLine) {
    EXPECT_EQ(r.lines.size(), 1u) << c.what;
  }
  t->SetBestFit(false);
  EXPECT_EQ(t->ComputeLayout(c.box.x, c.box.y).fontSize, c.fontSize) << c.what;
  // Switching best fit off keeps the minimum given earlier, and a minimum below 1 is stored as 1,
  // which the last row checks with 0.
  EXPECT_EQ(t->BestFitMinSize(), std::max(1, c.minSize)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BestFit,
    ::testing::Values(
        FitCase{"short text in a roomy box keeps its size", "Play", 48, 16, {400, 100}, true},
        FitCase{"a long word shrinks to the box's width",
                "Supercalifragilistic",
                60,
                10,
                {300, 100},
                false,
                true},
        FitCase{"a number in a box tall enough for two lines shrinks rather than breaking",
                "12345",
                60,
                24,
                {100, 140},
                false,
                true},
        FitCase{"wrapped lines shrink to the box's height",
                "Tilt your phone to steer the dog and collect every coin",
                48,
                12,
                {400, 120},
                false},
        FitCase{"a box far too small stops at the minimum",
                "Collect every coin you can",
                48,
                30,
                {60, 20},
                false},
        FitCase{
            "a minimum below one is one", "Collect every coin you can", 20, 0, {10, 5}, false}));

}  // namespace
