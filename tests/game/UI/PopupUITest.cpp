/*
 * Runs popups and a navigation bar in a headless engine and checks what opening, closing and
 * stepping aside do to panels, backgrounds and the shared stack of waiting popups. MakePopup
 * builds a bare popup for tests that call it directly, while MakeTapPopup lays popups out on a
 * canvas so that clicks reach their buttons. Both set the background and panel fields first and
 * then call Awake by hand, before the first Open. Time passes only while a test runs frames, so
 * fades and close delays are waited out through Seconds. The waiting stack belongs to the class
 * and not to a popup, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "UI/Misc/NavigationBar.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/PopupUI.h"
#include "UI/Misc/SimpleCallbackPopupUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace qf;

// A popup that records what it shows and when it was told it is hidden.
class ContentPopup : public PopupUI {
 public:
  std::string content;
  // Stays 0 when a reopening cancels the pending hide and becomes 1 after one completed close,
  // which tells a finished close from one still under way.
  int hides = 0;
  void Show(std::string c) {
    content = std::move(c);
    Open();
  }

 protected:
  void OnHide() override { ++hides; }
};

class PopupTest : public ::testing::Test {
 protected:
  // An entry left on the stack by an earlier test would be brought back by the first Close here,
  // so each test starts with an empty one.
  PopupTest() { PopupUI::WaitingPopups().clear(); }
  ~PopupTest() override {
    // This body runs before the engine member is destroyed, so the tweens are killed while the
    // objects they may animate still exist.
    PopupUI::WaitingPopups().clear();
    TweenManager::Main().KillAll();
    // A test may leave the time scale at 0, and a later test in the same process would then start
    // frozen.
    Time::SetTimeScale(1.f);
  }

  template <class T = ContentPopup>
  T* MakePopup(const std::string& name, float dim = 0.6f) {
    GameObject* root = scene.CreateGameObject(name);
    GameObject* bg = root->CreateChild("Background");
    // The alpha is set before Awake and is the level the opening fade must end on: 0.6 here is
    // read back as 0.6 after the fade.
    bg->AddComponent<Image>()->SetColor({0, 0, 0, dim});
    bg->SetActive(false);
    GameObject* panel = root->CreateChild("Panel");
    panel->AddComponent<PopupAnimator>();
    panel->SetActive(false);
    T* p = root->AddComponent<T>();
    p->background = bg;
    p->popup = panel;
    p->Awake();  // the object was live before the fields were set: take the creation step again
    return p;
  }
  // Reads the panel's own active flag rather than the popup's state, so a test can check that the
  // two agree.
  static bool Shown(PopupUI* p) { return p->popup->ActiveSelf(); }
  // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product that
  // lands just under a whole number loses none: 0.35 s gives about 21.5, cut to 21 frames.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }

  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  // Must stay declared after the engine, because its initialiser calls into it.
  Scene& scene = engine.Scenes().CreateScene("Test");
};

TEST_F(PopupTest, OpenFadesTheBackgroundUpToItsDesignedDim) {
  auto* a = MakePopup("A", 0.6f);
  a->Open();
  EXPECT_TRUE(a->IsOpened());
  EXPECT_TRUE(a->background->ActiveSelf());
  EXPECT_TRUE(Shown(a));
  // No frame has run yet, so Open itself must drop the alpha to 0; otherwise the full dim would
  // flash before the fade.
  EXPECT_FLOAT_EQ(a->background->GetComponent<Image>()->Alpha(), 0.f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(a->background->GetComponent<Image>()->Alpha(), 0.6f);
  EXPECT_EQ(a->popup->GetComponent<PopupAnimator>()->CurrentState(), "Open");
}

TEST_F(PopupTest, IsOpenedHoldsForTheCloseDelayThenOnHideRuns) {
  auto* a = MakePopup("A");
  a->Open();
  Seconds(0.6f);
  a->Close();
  EXPECT_EQ(a->popup->GetComponent<PopupAnimator>()->CurrentState(), "Close");
  // The two waits bracket the close delay: at 0.35 s the popup still counts as opened, at 0.45 s
  // it no longer does. Changing the delay beyond that window means changing these numbers.
  Seconds(0.35f);
  EXPECT_TRUE(a->IsOpened());
  EXPECT_TRUE(Shown(a));
  EXPECT_FALSE(a->background->ActiveSelf());  // its 0.3 s fade has ended
  Seconds(0.1f);
  EXPECT_FALSE(a->IsOpened());
  EXPECT_FALSE(Shown(a));
  EXPECT_EQ(a->hides, 1);
}

// Popups open over the pause screen, where the game time stands still: their fades and the close
// delay count real time.
// The root of a popup stays active while the popup is closed. For the script runner and the UI
// dump it is visible only while the popup is opening or open; the panel while it is on screen,
// closing animation included.
TEST_F(PopupTest, TheRootReadsVisibleOnlyWhileThePopupIsOpeningOrOpen) {
  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas");
  GameObject* root = UiBuilder::Element(canvas, "ShopPopup");
  root->GetComponent<RectTransform>()->Stretch();
  GameObject* bg = UiBuilder::Panel(root, "ShopPopupBackground", nullptr, {0, 0, 0, 0.6f});
  bg->GetComponent<RectTransform>()->Stretch();
  bg->SetActive(false);
  GameObject* panel = UiBuilder::Element(root, "ShopPopupPopup");
  panel->GetComponent<RectTransform>()->Stretch(100.f);
  panel->AddComponent<PopupAnimator>();
  panel->SetActive(false);
  auto* p = root->AddComponent<ContentPopup>();
  p->background = bg;
  p->popup = panel;
  p->Awake();
  // Parses a fresh dump on each call and returns the flag of the first element with that name. A
  // missing name records a failure, since the false returned alone would pass for a hidden
  // element.
  auto dumped = [](const std::string& name) {
    for (const auto& e : nlohmann::json::parse(ui::DumpJson()))
      if (e["name"] == name) return e["visible"].get<bool>();
    ADD_FAILURE() << name << " is not in the dump";
    return false;
  };
  struct Reading {
    bool root, rootDumped, panelDumped;
  };
  auto read = [&] {
    return Reading{ui::FindVisible("ShopPopup") != nullptr, dumped("ShopPopup"),
                   dumped("ShopPopupPopup")};
  };
  // Packs the three flags into one string, so a single comparison covers them and a failure shows
  // which one differs: closing reads "001", open reads "111".
  auto show = [](const Reading& r) {
    return std::to_string(r.root) + std::to_string(r.rootDumped) + std::to_string(r.panelDumped);
  };
  Seconds(0.1f);
  ASSERT_TRUE(root->ActiveInHierarchy());
  EXPECT_EQ(show(read()), show({false, false, false})) << "closed";
  p->Show("coins");
  // The panel fades in from nothing; the root is visible from the first step of the opening.
  EXPECT_TRUE(read().root) << "opening";
  EXPECT_TRUE(read().rootDumped) << "opening";
  Seconds(1.f);
  EXPECT_EQ(show(read()), show({true, true, true})) << "open";
  p->Close();
  EXPECT_TRUE(p->IsOpened());
  // IsOpened and visibility part here: the popup still counts as opened during the close delay,
  // but its root already reads hidden while the panel is still dumped as visible.
  EXPECT_EQ(show(read()), show({false, false, true})) << "closing";
  Seconds(0.5f);
  EXPECT_FALSE(p->IsOpened());
  EXPECT_TRUE(root->ActiveInHierarchy());
  EXPECT_EQ(show(read()), show({false, false, false})) << "closed again";
  p->Open();
  EXPECT_TRUE(read().root) << "opened again";
  Seconds(1.f);
  EXPECT_EQ(show(read()), show({true, true, true})) << "opened again";
}

TEST_F(PopupTest, OpeningAndClosingCountRealTimeWhileTheGameIsFrozen) {
  auto* a = MakePopup("A", 0.6f);
  // The waits below are the same as with running time, so a fade or delay that used game time
  // would never end and the checks would fail. The fixture restores the scale.
  Time::SetTimeScale(0.f);
  a->Open();
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(a->background->GetComponent<Image>()->Alpha(), 0.6f);
  a->Close();
  Seconds(0.35f);
  EXPECT_TRUE(a->IsOpened());
  EXPECT_FALSE(a->background->ActiveSelf());
  Seconds(0.1f);
  EXPECT_FALSE(a->IsOpened());
  EXPECT_FALSE(Shown(a));
  EXPECT_EQ(a->hides, 1);
}

TEST_F(PopupTest, SteppingAsideAndBackKeepsContentAndEmptiesTheStack) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  a->Show("shop page 2");
  Seconds(1.f);
  a->CloseTemporarily();
  b->Show("coins");
  Seconds(1.f);
  EXPECT_FALSE(a->IsOpened());
  b->Close();
  Seconds(1.f);
  // Only Show writes the content, and nobody calls it again on A, so the text proves that A came
  // back as it was left.
  EXPECT_TRUE(a->IsOpened());
  EXPECT_TRUE(Shown(a));
  EXPECT_EQ(a->content, "shop page 2");
  EXPECT_TRUE(PopupUI::WaitingPopups().empty());
}

TEST_F(PopupTest, StackedHandOversUnwindLastInFirstOut) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  auto* c = MakePopup("C");
  a->Open();
  a->CloseTemporarily();
  b->Open();
  b->CloseTemporarily();
  c->Open();
  Seconds(1.f);
  c->Close();
  Seconds(1.f);
  // One close brings back one popup: A went on the stack before B, so it has to wait until B
  // closes too.
  EXPECT_TRUE(b->IsOpened());
  EXPECT_FALSE(a->IsOpened());
  b->Close();
  Seconds(1.f);
  EXPECT_TRUE(a->IsOpened());
  EXPECT_FALSE(b->IsOpened());
}

TEST_F(PopupTest, AClearedStackBringsNothingBack) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  a->Open();
  a->CloseTemporarily();
  b->Open();
  // Called on B, but it empties the stack all popups share, which is where A was waiting.
  b->ClearWaitingPopups();
  b->Close();
  Seconds(1.f);
  EXPECT_FALSE(a->IsOpened());
  EXPECT_FALSE(b->IsOpened());
}

TEST_F(PopupTest, CloseWithoutReopeningLeavesTheStackAsItWas) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  a->Open();
  a->CloseTemporarily();
  b->Open();
  b->Close(false);
  Seconds(1.f);
  EXPECT_FALSE(a->IsOpened());
  // The size is asserted first because back() on an empty stack would be undefined.
  ASSERT_EQ(PopupUI::WaitingPopups().size(), 1u);
  EXPECT_EQ(PopupUI::WaitingPopups().back().Get(), a);
}

// A popup re-opened within the close delay of its own step-aside stays open: the pending hide is
// cancelled.
TEST_F(PopupTest, ReopeningDuringTheCloseDelayStaysOpen) {
  auto* a = MakePopup("A");
  auto* b = MakePopup("B");
  a->Open();
  a->CloseTemporarily();
  b->Open();
  // 0.1 s is well inside A's close delay, so B's close brings A back while A's own hide is still
  // pending. The full second after it would expose a hide that was not cancelled.
  Seconds(0.1f);
  b->Close();
  Seconds(1.f);
  EXPECT_TRUE(a->IsOpened());
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(a->background->ActiveSelf());
  EXPECT_EQ(a->hides, 0);
}

TEST_F(PopupTest, AWaitingPopupGoneWithItsSceneIsSkipped) {
  auto* a = MakePopup("A");
  Scene& other = engine.Scenes().CreateScene("Mode");
  GameObject* goneRoot = other.CreateGameObject("Gone");
  auto* gone = goneRoot->AddComponent<ContentPopup>();
  auto* b = MakePopup("B");
  a->Open();
  a->CloseTemporarily();
  gone->CloseTemporarily();
  Destroy(goneRoot);
  engine.RunFrames(1);
  b->Open();
  b->Close();
  Seconds(1.f);
  EXPECT_TRUE(a->IsOpened());
}

TEST_F(PopupTest, CallbackPopupRunsItsCallbackAndStaysOpen) {
  auto* p = MakePopup<SimpleCallbackPopupUI>("Promo");
  int calls = 0;
  p->TriggerCallback();  // nothing stored yet
  p->Show([&] { ++calls; });
  p->TriggerCallback();
  p->TriggerCallback();
  // The call before Show counts nothing and the two after it count one each, so the callback is
  // kept after it has run.
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(p->IsOpened());
}

// Taps on popups built as the scenes build them: full-screen, each above the ones made before it,
// a dimming background that swallows taps, and the close button at the same place on every panel.
// A double tap is two taps 0.1 s apart.
enum class TapOp { Open, TapClose, DoubleTapClose, TapAside, DoubleTapAside, StepAsideTwice };

// TapClose and DoubleTapClose aim at a point shared by all popups, so they leave the index at 0
// and it is not read.
struct TapStep {
  TapOp op;
  int popup = 0;  // Open, TapAside, DoubleTapAside, StepAsideTwice
};

// The opened list is read at every popup's index, so it needs as many entries as asideTo.
struct TapCase {
  const char* name;
  // A value of -1 means the button steps aside without opening another popup.
  std::vector<int> asideTo;  // per popup, in the order made: the popup its step-aside button opens
  std::vector<TapStep> steps;
  std::vector<bool> opened;  // afterwards
  std::vector<int> waiting;  // the stack afterwards, bottom first
};

// PopupTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class PopupTapTest : public PopupTest, public ::testing::WithParamInterface<TapCase> {
 protected:
  static constexpr Vector2 kClose{900, 1700};
  // Runs before the base destructor and the engine's, so pending input is cancelled while the
  // popups still exist.
  ~PopupTapTest() override { EventSystem::CancelAll(); }

  ContentPopup* MakeTapPopup(GameObject* canvas, const std::string& name, int index) {
    GameObject* root = UiBuilder::Element(canvas, name);
    root->GetComponent<RectTransform>()->Stretch();
    GameObject* bg = UiBuilder::Panel(root, name + "Background", nullptr, {0, 0, 0, 0.6f});
    bg->GetComponent<RectTransform>()->Stretch();
    bg->SetActive(false);
    GameObject* panel = UiBuilder::Element(root, name + "Panel");
    panel->GetComponent<RectTransform>()->Stretch(100.f);
    panel->AddComponent<PopupAnimator>();
    auto* p = root->AddComponent<ContentPopup>();
    qf::Button* close = UiBuilder::Button(panel, name + "Button", "", nullptr);
    // The panel is inset by 100 on each side, so positions inside it are 100 less than on the
    // canvas: the button sits at (800, 1600) in the panel to be hit at (900, 1700).
    close->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f},
                                                kClose - Vector2{100, 100}, {120, 120});
    close->onClick.Add([p] { p->Close(); });
    qf::Button* aside = UiBuilder::Button(panel, name + "AsideButton", "", nullptr);
    aside->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f},
                                                AsideSpot(index) - Vector2{100, 100}, {200, 100});
    // Steps aside first, so this popup is on the stack before the next one shows. The target is
    // looked up at tap time, because a popup may name one that is made after it.
    aside->onClick.Add([this, p, index] {
      p->CloseTemporarily();
      const int to = GetParam().asideTo[index];
      if (to >= 0) popups[to]->Show("from " + std::to_string(index));
    });
    panel->SetActive(false);
    p->background = bg;
    p->popup = panel;
    p->Awake();
    return p;
  }
  // The buttons are 200 wide and their centres 200 apart, so they do not overlap: index 0 covers x
  // from 200 to 400, index 1 from 400 to 600. A second tap therefore misses the button of the
  // popup that took over.
  static Vector2 AsideSpot(int index) { return {300.f + 200.f * index, 900.f}; }
  void Tap(Vector2 at) { EventSystem::Click(at); }
  // The gap of 6 frames is shorter than the close delay, so the second tap arrives while the first
  // popup is still closing.
  void DoubleTap(Vector2 at) {
    Tap(at);
    Seconds(0.1f);
    Tap(at);
  }

  std::vector<ContentPopup*> popups;
};

TEST_P(PopupTapTest, EachTapActsOnceOnTheStack) {
  const TapCase& c = GetParam();
  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas");
  // Popups are made in index order, which also sets which lies above which; index 2 is named "C".
  for (size_t i = 0; i < c.asideTo.size(); ++i)
    popups.push_back(
        MakeTapPopup(canvas, std::string(1, static_cast<char>('A' + i)), static_cast<int>(i)));
  for (const TapStep& s : c.steps) {
    switch (s.op) {
      case TapOp::Open:
        popups[s.popup]->Open();
        break;
      case TapOp::TapClose:
        Tap(kClose);
        break;
      case TapOp::DoubleTapClose:
        DoubleTap(kClose);
        break;
      case TapOp::TapAside:
        Tap(AsideSpot(s.popup));
        break;
      case TapOp::DoubleTapAside:
        DoubleTap(AsideSpot(s.popup));
        break;
      // Calls the popup directly with no frame between, so it is the popup itself, not the tap
      // handling, that must ignore the repeat.
      case TapOp::StepAsideTwice:
        popups[s.popup]->CloseTemporarily();
        popups[s.popup]->CloseTemporarily();
        break;
    }
    // Outlasts the close delay, so each step starts from a settled stack.
    Seconds(1.f);
  }
  for (size_t i = 0; i < popups.size(); ++i) {
    EXPECT_EQ(popups[i]->IsOpened(), c.opened[i]) << c.name << ": popup " << i;
    EXPECT_EQ(Shown(popups[i]), c.opened[i]) << c.name << ": popup " << i;
  }
  // Turns the stack into popup indices, bottom first. A popup stacked twice would appear twice, so
  // {1, 1} fails against {1}.
  std::vector<int> waiting;
  for (const Ref<PopupUI>& r : PopupUI::WaitingPopups())
    for (size_t i = 0; i < popups.size(); ++i)
      if (r.Get() == popups[i]) waiting.push_back(static_cast<int>(i));
  EXPECT_EQ(waiting, c.waiting) << c.name;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. In the case with two closes, B steps aside for A and the stack is {1};
// the first close ends A and brings B back, the second ends B, leaving nothing open or waiting.
INSTANTIATE_TEST_SUITE_P(
    Popups, PopupTapTest,
    ::testing::Values(
        // A steps aside for B, B for C; C's close is tapped twice: B is back and A still waits.
        TapCase{
            "close_after_two_step_asides",
            {1, 2, -1},
            {{TapOp::Open, 0}, {TapOp::TapAside, 0}, {TapOp::TapAside, 1}, {TapOp::DoubleTapClose}},
            {false, true, false},
            {0}},
        // The popup that comes back lies above the closing one (a shop made after its coin shop):
        // the second tap of a double tap does not close it again.
        TapCase{"close_brings_back_a_popup_above",
                {-1, 0},
                {{TapOp::Open, 1}, {TapOp::TapAside, 1}, {TapOp::DoubleTapClose}},
                {false, true},
                {}},
        TapCase{"close_brings_back_a_popup_below",
                {1, -1},
                {{TapOp::Open, 0}, {TapOp::TapAside, 0}, {TapOp::DoubleTapClose}},
                {true, false},
                {}},
        TapCase{"close_with_nothing_waiting",
                {-1},
                {{TapOp::Open, 0}, {TapOp::DoubleTapClose}},
                {false},
                {}},
        // A double tap on a step-aside button steps aside once; two closes then unwind it all.
        TapCase{"step_aside_tapped_twice",
                {-1, 0},
                {{TapOp::Open, 1}, {TapOp::DoubleTapAside, 1}},
                {true, false},
                {1}},
        TapCase{
            "step_aside_tapped_twice_then_two_closes",
            {-1, 0},
            {{TapOp::Open, 1}, {TapOp::DoubleTapAside, 1}, {TapOp::TapClose}, {TapOp::TapClose}},
            {false, false},
            {}},
        TapCase{"step_aside_called_twice",
                {-1},
                {{TapOp::Open, 0}, {TapOp::StepAsideTwice, 0}},
                {false},
                {0}}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// A closing panel takes no taps; the next Open makes it tappable again.
TEST_F(PopupTest, AClosingPanelTakesNoTapsUntilItOpensAgain) {
  auto* a = MakePopup("A");
  auto* button = a->popup->CreateChild("AButton")->AddComponent<qf::Button>();
  a->Open();
  Seconds(1.f);
  EXPECT_TRUE(button->IsInteractable());
  a->Close();
  EXPECT_FALSE(button->IsInteractable());
  Seconds(0.2f);
  a->Close();  // ignored while closing
  a->Open();
  // By now 0.7 s have passed since the first Close, longer than its delay, so a hide still pending
  // would have run and raised the count.
  Seconds(0.5f);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_TRUE(a->IsOpened());
  EXPECT_EQ(a->hides, 0);
}

TEST(NavigationBarTest, ChangePageColoursTheChosenLabelAndShowsOnlyItsPage) {
  Engine engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false});
  Scene& scene = engine.Scenes().CreateScene("Test");
  GameObject* root = scene.CreateGameObject("Bar");
  auto* bar = root->AddComponent<NavigationBar>();
  // Labels and pages are matched by position, so both lists are filled in the same order.
  for (int i = 0; i < 3; ++i) {
    bar->buttons.push_back(root->CreateChild("Label" + std::to_string(i))->AddComponent<Text>());
    bar->pages.push_back(root->CreateChild("Page" + std::to_string(i)));
  }
  bar->ChangePage(2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar->buttons[i]->GetColor(), (i == 2 ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1})) << i;
    EXPECT_EQ(bar->pages[i]->ActiveSelf(), i == 2) << i;
  }
  // The default page is the one at index 1, not the first.
  bar->ChangePageToDefault();
  EXPECT_TRUE(bar->pages[1]->ActiveSelf());
  EXPECT_FALSE(bar->pages[2]->ActiveSelf());
}

}  // namespace
