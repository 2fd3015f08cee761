#include <gtest/gtest.h>

#include <string>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "UI/Game/MenuUI.h"
#include "UI/Game/PauseUI.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace qf;

// The whole app without a display: the boot scene, then the jumper scene on its menu.
class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    Application::SetSystemLanguageOverride("English");
    BootSceneOptions::Current().timeSites = std::vector<std::string>{};
    RegisterGameScenes();
  }
  ~AppTest() override {
    TweenManager::Main().KillAll();
    Time::SetTimeScale(1.f);
    BootSceneOptions::Current().timeSites.reset();
    Application::SetSystemLanguageOverride(nullptr);
  }
  // Boots with a save whose tutorial is done or not, up to the menu.
  void Boot(bool tutorialDone) {
    SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
    engine.RunFrames(2);
    ASSERT_NE(SaveManager::instance, nullptr);
    SaveManager::instance->state.tutorialDone = tutorialDone;
    ASSERT_TRUE(engine.RunUntil(
        [] { return GameManager::instance && GameManager::instance->menuUI; }, 900));
    engine.RunFrames(40);
  }
  static bool Active(const char* name) { return GameObject::Find(name) != nullptr; }
  static void SetDate(int y, unsigned m, unsigned d) {
    TimeManager::instance->currentDateTime = DateTime{date::local_days{date::year{y} / m / d}};
  }

  LogCapture log;
  Engine engine{EngineOptions{.headless = true, .seed = 5, .persistPreferences = false}};
};

TEST_F(AppTest, AFirstLaunchShowsTheOnboardingInsteadOfTheMenu) {
  Boot(false);
  EXPECT_TRUE(Active("OnboardingPanel"));
  EXPECT_FALSE(Active("MenuPanel"));
  EXPECT_FALSE(PopupsCanvas::FerngrovePopup()->IsOpened());
}

// The element called `name` under `root`, active or not.
GameObject* FindUnder(GameObject* root, const std::string& name) {
  if (root->name == name) return root;
  for (const auto& c : root->Children())
    if (GameObject* g = FindUnder(c.get(), name)) return g;
  return nullptr;
}

TEST_F(AppTest, TheMenuKeepsInactiveButtonSlotsThatABinderOnlyActivates) {
  Boot(true);
  GameObject* menu = GameManager::instance->menuUI->gameObject();
  for (const char* slot : {"ShopButton", "WardrobeButton", "LeaderboardsButton", "QuestlogButton",
                           "CardsGalleryButton"}) {
    GameObject* g = FindUnder(menu, slot);
    ASSERT_NE(g, nullptr) << slot;
    EXPECT_NE(g->GetComponent<Button>(), nullptr) << slot;
    // Every slot's binder has activated it by now.
    const bool bound = true;
    EXPECT_EQ(g->ActiveSelf(), bound) << slot;
  }
  // The leaderboard slot is bound (and so activated) by the menu's builder.
  GameObject* boards = FindUnder(menu, "LeaderboardsButton");
  ASSERT_NE(boards, nullptr);
  EXPECT_TRUE(boards->ActiveSelf());
  boards->SetActive(false);
  GameObject* settings = FindUnder(menu, "SettingsButton");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->ActiveSelf());
  // The mode switch is bound: the jumper's menu offers the dropper only.
  GameObject* toJumper = FindUnder(menu, "ChangeToJumperGameModeButton");
  GameObject* toDropper = FindUnder(menu, "ChangeToDropperGameModeButton");
  ASSERT_TRUE(toJumper && toDropper);
  EXPECT_NE(toDropper->GetComponent<Button>(), nullptr);
  EXPECT_FALSE(toJumper->ActiveSelf());
  EXPECT_TRUE(toDropper->ActiveSelf());
  // The row closes up around what is shown: the bound slots sit side by side in the middle.
  GameObject* shop = FindUnder(menu, "ShopButton");
  GameObject* wardrobe = FindUnder(menu, "WardrobeButton");
  engine.RunFrames(2);
  const UiRect a = shop->GetComponent<RectTransform>()->WorldRect();
  const UiRect w = wardrobe->GetComponent<RectTransform>()->WorldRect();
  const UiRect b = settings->GetComponent<RectTransform>()->WorldRect();
  EXPECT_NEAR(a.y, b.y, 0.01f);
  EXPECT_NEAR((a.x + b.x + b.width) * 0.5f, 540.f, 0.01f);
  EXPECT_GT(w.x, a.x + a.width);
  const UiRect c =
      FindUnder(menu, "CardsGalleryButton")->GetComponent<RectTransform>()->WorldRect();
  EXPECT_GT(c.x, w.x + w.width);
  EXPECT_GT(b.x, c.x + c.width);
  EXPECT_TRUE(Active("ShopButton"));
}

// The worn character stands on the menu above the button bar (the run's character is behind the
// bar there) and takes a new skin the moment it is put on.
TEST_F(AppTest, TheMenuShowsTheWornSkinAndANewOneAtOnce) {
  Boot(true);
  GameObject* menu = GameManager::instance->menuUI->gameObject();
  GameObject* stand = FindUnder(menu, "MenuWornSkin");
  ASSERT_NE(stand, nullptr);
  ShopManager* shop = ShopManager::instance;
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->allSkinPackets.size(), 2u);
  const int worn = SaveManager::instance->GetActiveSkin(PacketType::player);
  const SkinPacket* wornPacket = nullptr;
  SkinPacket* other = nullptr;
  for (const auto& p : shop->allSkinPackets) {
    if (p->id == worn) wornPacket = p.get();
    if (p->id != worn && p->coverSprite && !other) other = p.get();
  }
  ASSERT_TRUE(wornPacket && other);
  EXPECT_TRUE(UiTree::IsVisible(*stand));
  EXPECT_EQ(stand->GetComponent<Image>()->Sprite(), wornPacket->coverSprite);
  shop->OnPlayerSkinChanged.Raise(other);
  EXPECT_EQ(stand->GetComponent<Image>()->Sprite(), other->coverSprite);
  // Above the button bar, not behind it.
  engine.RunFrames(1);
  const UiRect s = stand->GetComponent<RectTransform>()->WorldRect();
  const UiRect bar = FindUnder(menu, "MenuButtonsRow")->GetComponent<RectTransform>()->WorldRect();
  EXPECT_GE(s.y, bar.y + bar.height);
}

// A popup built from its file closes by the buttons its builder bound.
TEST_F(AppTest, APopupFromItsFileClosesByItsBoundButtons) {
  Boot(true);
  SimplePopupUI* alert = PopupsCanvas::AdErrorAlert();
  ASSERT_NE(alert, nullptr);
  GameObject* root = alert->gameObject();
  for (const char* button : {"AdErrorAlertCloseButton", "AdErrorAlertOkButton"}) {
    alert->Show();
    engine.RunFrames(40);
    ASSERT_TRUE(alert->IsShowing()) << button;
    const UiRect r = FindUnder(root, button)->GetComponent<RectTransform>()->WorldRect();
    EventSystem::Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    engine.RunFrames(40);
    EXPECT_FALSE(alert->IsOpened()) << button;
    EXPECT_FALSE(FindUnder(root, "AdErrorAlertPopup")->ActiveSelf()) << button;
  }
}

struct PromoCase {
  int year;
  unsigned month, day;
  bool known;
  bool shown;
};

class PromoTest : public AppTest, public ::testing::WithParamInterface<PromoCase> {};

TEST_P(PromoTest, OfferedOnceFromThe31stOfAugust2024) {
  const PromoCase c = GetParam();
  Boot(true);
  SimpleCallbackPopupUI* promo = PopupsCanvas::FerngrovePopup();
  ASSERT_NE(promo, nullptr);
  ASSERT_FALSE(promo->IsOpened());  // the date was unknown at the first menu
  if (c.known) SetDate(c.year, c.month, c.day);
  MenuUI* menu = GameManager::instance->menuUI.Get();
  menu->Show();
  EXPECT_EQ(promo->IsOpened(), c.shown);
  EXPECT_EQ(SaveManager::instance->FerngrovePopupShown(), c.shown);
  promo->Close();
  engine.RunFrames(30);
  menu->Show();
  EXPECT_FALSE(promo->IsOpened());  // at most once in the life of the save, or not yet
}

INSTANTIATE_TEST_SUITE_P(Menu, PromoTest,
                         ::testing::Values(PromoCase{2024, 8, 30, true, false},
                                           PromoCase{2024, 8, 31, true, true},
                                           PromoCase{2026, 1, 2, true, true},
                                           PromoCase{2026, 1, 2, false, false}));

TEST_F(AppTest, TheAppsPauseNotificationPausesARunningGame) {
  Boot(true);
  GameManager* gm = GameManager::instance;
  gm->StartGame();
  engine.RunFrames(30);
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  EXPECT_EQ(Time::TimeScale(), 0.f);
  EXPECT_TRUE(Active("PausePanel"));
  EXPECT_FALSE(Active("SessionPanel"));
  // Minimised during the resume countdown: back on the pause screen, still frozen.
  gm->UnpauseGame();
  engine.RunFrames(60);
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  engine.RunFrames(200);
  EXPECT_EQ(Time::TimeScale(), 0.f);
  EXPECT_TRUE(Active("PausePanel"));
  EXPECT_FALSE(Active("CountdownPanel"));
}

// The desktop keys, fed the way the window feeds them: a key goes down for one frame, then up.
// Space / Return start the run (or first close the onboarding), P / Esc pause, and the pause
// screen resumes on P, Esc or Return. A popup above the screens takes every key.
struct KeyCase {
  const char* name;
  bool tutorialDone;
  bool popupOpen;
  KeyCode startKey, pauseKey, resumeKey;
};

class KeysTest : public AppTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  void Press(KeyCode k) {
    Input::SetKeyState(k, true);
    engine.RunFrames(1);
    Input::SetKeyState(k, false);
    engine.RunFrames(1);
  }
};

TEST_P(KeysTest, OnePressActsOnceOnTheTopmostScreen) {
  const KeyCase c = GetParam();
  Boot(c.tutorialDone);
  GameManager* gm = GameManager::instance;
  PopupUI* popup = PopupsCanvas::FerngrovePopup();
  ASSERT_NE(popup, nullptr);
  if (c.popupOpen) {
    popup->Open();
    Press(c.startKey);
    Press(c.pauseKey);
    EXPECT_FALSE(gm->Started()) << c.name;
    EXPECT_EQ(Active("OnboardingPanel"), !c.tutorialDone) << c.name;
    popup->Close();
  }
  if (!c.tutorialDone) {
    Press(c.startKey);
    EXPECT_FALSE(gm->Started()) << c.name;
    EXPECT_FALSE(Active("OnboardingPanel")) << c.name;
    EXPECT_TRUE(Active("MenuPanel")) << c.name;
  }
  Press(c.startKey);
  ASSERT_TRUE(gm->Started()) << c.name;
  engine.RunFrames(20);
  if (c.popupOpen) {
    popup->Open();
    Press(c.pauseKey);
    EXPECT_EQ(Time::TimeScale(), 1.f) << c.name;
    EXPECT_FALSE(Active("PausePanel")) << c.name;
    popup->Close();
  }
  Press(c.pauseKey);
  EXPECT_EQ(Time::TimeScale(), 0.f) << c.name;
  EXPECT_TRUE(Active("PausePanel")) << c.name;
  EXPECT_FALSE(Active("CountdownPanel")) << c.name;
  engine.RunFrames(30);
  EXPECT_TRUE(Active("PausePanel")) << c.name;
  Press(c.resumeKey);
  EXPECT_FALSE(Active("PausePanel")) << c.name;
  EXPECT_TRUE(Active("CountdownPanel")) << c.name;
  EXPECT_EQ(Time::TimeScale(), 0.f) << c.name;
  engine.RunFrames(200);
  EXPECT_EQ(Time::TimeScale(), 1.f) << c.name;
  EXPECT_TRUE(Active("SessionPanel")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, KeysTest,
    ::testing::Values(KeyCase{"menu_space_p_p", true, false, KeyCode::Space, KeyCode::P,
                              KeyCode::P},
                      KeyCase{"menu_under_a_popup_return_esc_esc", true, true, KeyCode::Return,
                              KeyCode::Escape, KeyCode::Escape},
                      KeyCase{"onboarding_return_esc_return", false, false, KeyCode::Return,
                              KeyCode::Escape, KeyCode::Return},
                      KeyCase{"onboarding_under_a_popup_space_p_esc", false, true, KeyCode::Space,
                              KeyCode::P, KeyCode::Escape}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(AppTest, OnTheMenuThePauseNotificationChangesNothing) {
  Boot(true);
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  EXPECT_EQ(Time::TimeScale(), 1.f);
  EXPECT_FALSE(Active("PausePanel"));
}

}  // namespace
