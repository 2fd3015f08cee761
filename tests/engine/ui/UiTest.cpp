/*
 * Drives the UI without a display and checks layout, hit testing, scrolling, widgets and
 * visibility. The shared fixture starts an engine with one canvas for each test; UiBuilder makes
 * the elements, EventSystem feeds in pointer events at canvas coordinates, and the tests read back
 * values, rectangles and click counts. The canvas is 1080 by 1920 with its origin at the bottom
 * left and y pointing up. Layout tests call UiTree::LayoutAll before reading a world rectangle,
 * and tests of behaviour that spreads over time run engine frames between the events.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace qf;

// Members are initialised in the order they are declared: the engine first, then the scene that it
// creates, then the constructor body puts the canvas into that scene. Moving `scene` above
// `engine` would use the engine before it exists.
class UiTest : public ::testing::Test {
 protected:
  UiTest() : engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}) {
    canvas = UiBuilder::Canvas(scene, "Canvas");
  }
  // EventSystem and the main TweenManager are reached through static calls, so they are not
  // members that go with the fixture. The destructor body runs before the members are destroyed,
  // so pointers and tweens are dropped while the engine and the elements they may refer to still
  // exist.
  ~UiTest() override {
    EventSystem::CancelAll();
    TweenManager::Main().KillAll();
  }
  // A button of `size` centred at `centre` (canvas units), counting its clicks.
  qf::Button* MakeButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size,
                         int* clicks) {
    // The builder gets no click handler, because the counting listener is added below. That
    // listener keeps the `clicks` pointer, so the counter must still be alive at each click.
    qf::Button* b = UiBuilder::Button(parent, name, "", nullptr);
    // Both anchors at the parent's bottom-left corner with a centred pivot make `centre` a plain
    // canvas coordinate, provided the parent fills the canvas. For example, centre (540, 960) with
    // size 300×120 covers x 390..690 and y 900..1020.
    b->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }
  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("Ui");
  GameObject* canvas = nullptr;
};

// One placement and the rectangle it must give. Anchors and pivot are fractions of the parent and
// of the element; `sizeDelta` is added to the span between the anchors, so it is the full size
// when they coincide and may be negative when they stretch. `world` is x, y of the bottom-left
// corner, then width and height.
struct PlaceCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  UiRect world;
};

// WithParamInterface adds only GetParam; TestWithParam would bring in a second ::testing::Test
// base beside the one UiTest already has.
class RectTransformPlacement : public UiTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(RectTransformPlacement, LandsOnTheCanvasWhereAnchorsAndPivotSay) {
  // A 400×300 parent centred at (540, 960): its rectangle spans x 340..740, y 810..1110.
  GameObject* parent = UiBuilder::Element(canvas, "Parent");
  parent->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                               {400, 300});
  GameObject* child = UiBuilder::Element(parent, "Child");
  const PlaceCase& c = GetParam();
  child->GetComponent<RectTransform>()->Place(c.anchorMin, c.anchorMax, c.pivot, c.position,
                                              c.sizeDelta);
  UiTree::LayoutAll();
  EXPECT_EQ(child->GetComponent<RectTransform>()->WorldRect(), c.world) << c.what;
}

// Worked from the parent's edges. Top-right: the corner (740, 1110) moved by (-10, -10) is (730,
// 1100), and taking off 100×50 gives (630, 1050). Pivot centre: the element straddles (340, 810),
// so it starts at (290, 785). Stretched: 400 - 40 by 300 - 40 is 360×260 around the same centre.
// Top strip: the full 400 width, with its top at 1110 and its bottom at 1030.
INSTANTIATE_TEST_SUITE_P(
    Table, RectTransformPlacement,
    ::testing::Values(
        PlaceCase{"centre",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0, 0},
                  {100, 50},
                  {490, 935, 100, 50}},
        PlaceCase{"top-right corner inside",
                  {1, 1},
                  {1, 1},
                  {1, 1},
                  {-10, -10},
                  {100, 50},
                  {630, 1050, 100, 50}},
        PlaceCase{"bottom-left, pivot centre",
                  {0, 0},
                  {0, 0},
                  {0.5f, 0.5f},
                  {0, 0},
                  {100, 50},
                  {290, 785, 100, 50}},
        PlaceCase{"stretched with inset",
                  {0, 0},
                  {1, 1},
                  {0.5f, 0.5f},
                  {0, 0},
                  {-40, -40},
                  {360, 830, 360, 260}},
        PlaceCase{"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {340, 1030, 400, 80}}));

TEST_F(UiTest, ParentResizeAndDirectTransformMovesAreKept) {
  GameObject* parent = UiBuilder::Element(canvas, "Parent");
  auto* prt = parent->GetComponent<RectTransform>();
  prt->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
  GameObject* child = UiBuilder::Element(parent, "Child");
  auto* crt = child->GetComponent<RectTransform>();
  crt->Place({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  // The child was placed against a 200×200 parent and is not placed again. Its top-right anchor
  // has to follow the new corner (400, 300), which puts the 50×50 child at (350, 250).
  prt->SetSizeDelta({400, 300});
  UiTree::LayoutAll();
  EXPECT_EQ(crt->WorldRect(), (UiRect{350, 250, 50, 50}));
  // Code that moves the transform itself (a tape moved left) keeps that move.
  child->transform.SetLocalPosition(child->transform.LocalPosition() + Vector2{-30, 0});
  // Layout must take the moved transform back into the anchored position rather than overwrite it
  // from the old one: x goes from 350 to 320 and the anchored x from 0 to -30.
  UiTree::LayoutAll();
  EXPECT_EQ(crt->AnchoredPosition(), (Vector2{-30, 0}));
  EXPECT_EQ(crt->WorldRect(), (UiRect{320, 250, 50, 50}));
}

TEST_F(UiTest, TapReachesTheTopmostInteractableElement) {
  int below = 0, above = 0;
  // Siblings on one canvas stack in creation order, so the button made second is on top. It covers
  // x 440..640 and the lower one x 340..740, which is why x 700 reaches only the lower button.
  MakeButton(canvas, "Below", {540, 960}, {400, 400}, &below);
  MakeButton(canvas, "Above", {540, 960}, {200, 200}, &above);
  EventSystem::Click({540, 960});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  EventSystem::Click({700, 960});  // only the lower button is there
  EXPECT_EQ(below, 1);
  EventSystem::Click({100, 100});  // nothing there
  EXPECT_EQ(above + below, 2);
}

TEST_F(UiTest, ALabelOnTopPassesTheTapToItsButtonAndAPanelBlocksIt) {
  int clicks = 0;
  qf::Button* b = MakeButton(canvas, "Play", {540, 960}, {300, 120}, &clicks);
  Text* label = UiBuilder::Label(b->gameObject(), "Caption", "Graj", 40, Color::White());
  // Stretched over the whole button, the label is the first thing under the pointer, so the click
  // counts only if it travels from the label up to the button that holds it.
  label->GetComponent<RectTransform>()->Stretch();
  EventSystem::Click({540, 960});
  EXPECT_EQ(clicks, 1);
  // A popup's dimming background covers everything: the button underneath gets nothing.
  GameObject* dim = UiBuilder::Panel(canvas, "Background", nullptr, {0, 0, 0, 0.5f});
  dim->GetComponent<RectTransform>()->Stretch();
  EventSystem::Click({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui::FindVisible("Play"), b->gameObject());  // still drawn beneath the dim layer
}

TEST_F(UiTest, GroupWithoutRaycastBlockingLetsTapsThroughAndNonInteractableGroupsSwallowThem) {
  int under = 0, over = 0;
  MakeButton(canvas, "Under", {540, 960}, {400, 400}, &under);
  GameObject* overlay = UiBuilder::Element(canvas, "Overlay");
  overlay->GetComponent<RectTransform>()->Stretch();
  auto* group = overlay->AddComponent<CanvasGroup>();
  MakeButton(overlay, "Over", {540, 960}, {400, 400}, &over);
  EventSystem::Click({540, 960});
  EXPECT_EQ(over, 1);
  // Switching off raycast blocking takes the whole group out of hit testing, so the tap lands on
  // what lies beneath. Switching off interactability leaves it in hit testing, so the tap is used
  // up without a click. The two flags are tested one at a time for that reason.
  group->SetBlocksRaycasts(false);
  EventSystem::Click({540, 960});
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  EventSystem::Click({540, 960});
  EXPECT_EQ(under, 1);  // the overlay still catches the tap,
  EXPECT_EQ(over, 1);   // but its button is disabled
}

TEST_F(UiTest, InactiveElementsAndOtherCanvasesOrderHitTesting) {
  int low = 0, high = 0;
  // The canvas order, 10 here, outranks creation order. Both buttons cover the same square, so
  // only the order of their canvases decides who gets the tap until the upper one is deactivated.
  GameObject* top = UiBuilder::Canvas(scene, "TopCanvas", 10);
  qf::Button* h = MakeButton(top, "High", {540, 960}, {200, 200}, &high);
  MakeButton(canvas, "Low", {540, 960}, {200, 200}, &low);  // added later, but a lower canvas
  EventSystem::Click({540, 960});
  EXPECT_EQ(high, 1);
  h->gameObject()->SetActive(false);
  EventSystem::Click({540, 960});
  EXPECT_EQ(low, 1);
  EXPECT_EQ(ui::FindVisible("High"), nullptr);
}

TEST_F(UiTest, PressThatTurnsIntoAScrollDragIsNoClick) {
  qf::ScrollRect* sv = UiBuilder::ScrollView(canvas, "List");
  sv->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 600});
  sv->Content()->SetSizeDelta({0, 2000});
  int clicks = 0;
  GameObject* content = sv->Content()->gameObject();
  qf::Button* row = UiBuilder::Button(content, "Row", "", nullptr);
  row->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
  row->onClick.Add([&] { ++clicks; });
  // The viewport's top is at 590, so the 200 high row covers y 390..590 and the press lands on it.
  // The moves turn that press into a scroll, which takes the click away from the row.
  EventSystem::PointerDown(0, {300, 500});
  EventSystem::PointerMove(0, {300, 540});
  EventSystem::PointerMove(0, {300, 640});
  EventSystem::PointerUp(0, {300, 640});
  EXPECT_EQ(clicks, 0);
  // The drag counts in full from the press point, 640 - 500 = 140, with nothing lost to the
  // distance that tells a drag from a tap. No frame runs after the release, so inertia cannot add
  // to it.
  EXPECT_NEAR(sv->Content()->AnchoredPosition().y, 140.f, 0.01f);
}

// The expected y is the drag held between 0 and the content height minus the viewport height, or 0
// if the content is shorter than the viewport.
struct ScrollCase {
  const char* what;
  float contentHeight;
  float dragBy;     // pointer movement in canvas units (up is positive)
  float expectedY;  // content anchored y afterwards
};

class ScrollClamping : public UiTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollClamping, ContentNeverUncoversTheViewport) {
  // Viewport 580 high (600 minus a 10 inset each side); content anchored to its top.
  qf::ScrollRect* sv = UiBuilder::ScrollView(canvas, "List");
  sv->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 600});
  // With inertia on, the release could leave a velocity behind; off, the position after the drag
  // is the final one.
  sv->SetInertia(false);
  sv->Content()->SetSizeDelta({0, GetParam().contentHeight});
  EventSystem::PointerDown(0, {400, 400});
  EventSystem::PointerMove(0, {400, 400 + GetParam().dragBy * 0.5f});
  EventSystem::PointerMove(0, {400, 400 + GetParam().dragBy});
  EventSystem::PointerUp(0, {400, 400 + GetParam().dragBy});
  EXPECT_NEAR(sv->Content()->AnchoredPosition().y, GetParam().expectedY, 0.01f) << GetParam().what;
}

// Content 1580 high in a 580 viewport can move 1000: a drag of 300 stays 300, 1500 stops at 1000
// and -200 stops at 0. Content 300 high has no room to move, so it stays at 0 whichever way it is
// dragged.
INSTANTIATE_TEST_SUITE_P(Table, ScrollClamping,
                         ::testing::Values(ScrollCase{"drag up within range", 1580, 300, 300},
                                           ScrollCase{"drag up past the end", 1580, 1500, 1000},
                                           ScrollCase{"drag down past the top", 1580, -200, 0},
                                           ScrollCase{"short content stays at the top", 300, 400,
                                                      0},
                                           ScrollCase{"short content dragged down", 300, -400, 0}));

TEST_F(UiTest, ScrollInertiaGlidesAndStopsAtTheLimit) {
  qf::ScrollRect* sv = UiBuilder::ScrollView(canvas, "List");
  sv->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 600});
  sv->Content()->SetSizeDelta({0, 3000});
  EventSystem::PointerDown(0, {400, 300});
  // A frame follows each 30 unit step so that time passes between the moves; speed is distance
  // over time, and without frames there would be no meaningful release velocity. The steps end at
  // 480, where the pointer is then released.
  for (int i = 1; i <= 6; ++i) {
    EventSystem::PointerMove(0, {400, 300.f + 30.f * i});
    engine.Frame();
  }
  EventSystem::PointerUp(0, {400, 480});
  const float released = sv->Content()->AnchoredPosition().y;
  engine.RunFrames(10);
  EXPECT_GT(sv->Content()->AnchoredPosition().y, released + 20.f);
  // 240 more frames are enough for the glide to die out. The velocity must be exactly zero, not
  // merely small, and the content must rest within its range of 3000 - 580 = 2420.
  engine.RunFrames(240);
  EXPECT_EQ(sv->Velocity(), (Vector2{}));
  const float rest = sv->Content()->AnchoredPosition().y;
  EXPECT_LE(rest, 3000.f - 580.f + 0.01f);
  sv->Content()->SetAnchoredPosition({0, 0});  // code scrolls back to the top
  engine.Frame();
  // The normalized position runs opposite to the content's y: 1 is the top, where the anchored y
  // is 0.
  EXPECT_EQ(sv->NormalizedPosition().y, 1.f);
}

TEST_F(UiTest, SliderFollowsThePointerAndNotifies) {
  qf::Slider* s = UiBuilder::Slider(canvas, "Music");
  s->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0.5f}, {100, 500}, {800, 80});
  std::vector<float> seen;
  s->onValueChanged.Add([&](float v) { seen.push_back(v); });
  // The slider starts at x 100 and is 800 wide, so the knob's centre travels from 130 to 870, a
  // span of 740. Three quarters of the way is 130 + 555 = 685.
  EventSystem::Click({100 + 30 + 740 * 0.75f, 500});  // the knob travels 30 inside each end
  EXPECT_NEAR(s->Value(), 0.75f, 1e-4f);
  s->SetWholeNumbers(true);  // 0.75 rounds to 1
  EXPECT_EQ(s->Value(), 1.f);
  s->SetValueWithoutNotify(0.f);
  s->SetValue(0.f);  // no change, no notification
  // The two notifications are the click to 0.75 and the rounding to 1. Setting 0 silently adds
  // none, and setting 0 again changes nothing. The count is checked before the drag below, which
  // may notify too.
  EXPECT_EQ(seen.size(), 2u);
  EventSystem::PointerDown(0, {500, 500});
  EventSystem::PointerMove(0, {10, 500});  // dragged past the left end
  EventSystem::PointerUp(0, {10, 500});
  // The pointer ends left of the knob's travel, which starts at 130, so the value is held at the
  // minimum rather than going negative.
  EXPECT_EQ(s->Value(), 0.f);
}

TEST_F(UiTest, DropdownOpensAListAndTappingAnItemChoosesIt) {
  qf::Dropdown* d = UiBuilder::Dropdown(canvas, "Language", {"Polski", "English"});
  d->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 1200}, {500, 110});
  int changes = 0;
  d->onValueChanged.Add([&](int) { ++changes; });
  EXPECT_EQ(ui::TextOf(*d->gameObject()), "Polski");
  ASSERT_TRUE(ui::Tap(*d->gameObject()));
  // A frame runs after each tap so that the list has been opened or closed before the elements are
  // looked up.
  engine.Frame();
  // Items are numbered from zero in option order, so "Item 1" is "English" and choosing it gives
  // the value 1.
  GameObject* item = ui::FindVisible("Item 1");
  ASSERT_NE(item, nullptr);
  ui::Tap(*item);
  engine.Frame();
  EXPECT_EQ(d->Value(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ui::TextOf(*d->gameObject()), "English");
  EXPECT_EQ(ui::FindVisible("Item 1"), nullptr);
  // Tapping beside an open list closes it without a change.
  ui::Tap(*d->gameObject());
  engine.Frame();
  EventSystem::Click({50, 50});
  engine.Frame();
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(changes, 1);
}

TEST_F(UiTest, VisibilityFollowsActivityGroupAlphaScreenAndMasks) {
  GameObject* panel = UiBuilder::Panel(canvas, "Panel", nullptr, Color::White());
  auto* group = panel->AddComponent<CanvasGroup>();
  Text* t = UiBuilder::Label(panel, "Title", "Zażółć", 40, Color::Black());
  EXPECT_EQ(ui::FindVisible("Title"), t->gameObject());
  group->SetAlpha(0.f);
  EXPECT_EQ(ui::FindVisible("Title"), nullptr);
  // FindActive looks only at activity, so an element faded to nothing is still found; FindVisible
  // needs it to be seen as well.
  EXPECT_EQ(ui::FindActive("Title"), t->gameObject());
  // Alpha goes back to 1 first, so that the position alone can hide the title in the next check.
  group->SetAlpha(1.f);
  panel->GetComponent<RectTransform>()->SetAnchoredPosition({0, 3000});  // off screen
  EXPECT_EQ(ui::FindVisible("Title"), nullptr);
  // The list hangs from the canvas, not from the panel that was moved away, so its row is not
  // hidden merely by a parent that is off screen.
  qf::ScrollRect* sv = UiBuilder::ScrollView(canvas, "List");
  Text* far = UiBuilder::Label(sv->Content()->gameObject(), "FarRow", "x", 40, Color::Black());
  far->GetComponent<RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -900}, {100, 50});
  EXPECT_EQ(ui::FindVisible("FarRow"), nullptr);  // below the viewport's mask
}

TEST_F(UiTest, PressFeedbackDarkensAndShrinksThenRestores) {
  int clicks = 0;
  qf::Button* b = MakeButton(canvas, "Shop", {540, 960}, {300, 120}, &clicks);
  auto* img = b->GetComponent<Image>();
  const Color normal = img->GetColor();
  // No frame runs in this test: the darker colour and smaller scale must be there as soon as the
  // press is handled, and the release must bring back the exact starting values, or repeated
  // presses would drift.
  EventSystem::PointerDown(0, {540, 960});
  EXPECT_TRUE(b->IsPressed());
  EXPECT_LT(img->GetColor().r, normal.r);
  EXPECT_LT(b->gameObject()->transform.LocalScale().x, 1.f);
  EventSystem::PointerUp(0, {540, 960});
  EXPECT_EQ(img->GetColor(), normal);
  EXPECT_EQ(b->gameObject()->transform.LocalScale(), (Vector2{1, 1}));
  EXPECT_EQ(clicks, 1);
  // Released elsewhere: no click.
  EventSystem::PointerDown(0, {540, 960});
  // The button covers x 390..690 and y 900..1020, so (100, 100) is well outside it. A click needs
  // both the press and the release on the same button.
  EventSystem::PointerUp(0, {100, 100});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
