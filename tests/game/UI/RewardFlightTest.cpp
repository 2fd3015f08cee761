#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managers/ComfortSettings.h"
#include "Managers/VaultManager.h"
#include "Scenes/BootScene.h"
#include "UI/Misc/CurrencyCounter.h"
#include "UI/Misc/RewardFlight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace qf;

// The boot managers, a coin counter on a canvas and the flight over it, as the app builds them.
class RewardFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BootSceneOptions offline;
    offline.timeSites = std::vector<std::string>{};
    const BootManagers& managers = BuildBootManagers(scene, offline);
    GameObject* canvas = UiBuilder::Canvas(scene, "Canvas", 0);
    counter = UiBuilder::Label(canvas, "CoinsText", "0", 50, Color::White());
    counter->GetComponent<RectTransform>()->SetAnchoredPosition({-300.f, 800.f});
    CurrencyCounter::Mark(counter, Currency::coins);
    GameObject* effects = UiBuilder::Canvas(scene, "EffectsCanvas", 400);
    GameObject* host = UiBuilder::Element(effects, "RewardFlight");
    auto* rt = host->GetComponent<RectTransform>();
    rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt->SetSizeDelta({0.f, 0.f});
    flight = host->AddComponent<RewardFlight>(managers.vault, managers.links);
    engine.RunFrames(2);
  }
  void TearDown() override { ComfortSettings::SetReducedMotion(false); }

  int IconsShown() const {
    int n = 0;
    for (const Ref<Image>& i : flight->icons)
      if (Image* img = i.Get(); img && img->gameObject()->ActiveSelf()) ++n;
    return n;
  }
  // A tap on the collect control, paid at once, as a popup's collect does.
  void CollectFifty() {
    EventSystem::Click({540.f, 300.f});
    VaultManager::instance->AddCurrency(Currency::coins, 50);
  }

  LogCapture quiet;
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Boot");
  Text* counter = nullptr;
  RewardFlight* flight = nullptr;
};

// Coins won by a tap fly to the counter, which shows the old balance, rolls up as they land and
// ends on the new one with no icon left.
TEST_F(RewardFlightTest, CoinsWonByATapFlyToTheCounterWhichRollsUp) {
  CollectFifty();
  engine.RunFrames(3);
  EXPECT_TRUE(flight->Flying());
  EXPECT_GT(IconsShown(), 0);
  EXPECT_EQ(counter->GetText(), "0");
  engine.RunFrames(120);
  EXPECT_FALSE(flight->Flying());
  EXPECT_EQ(IconsShown(), 0);
  EXPECT_EQ(counter->GetText(), "50");
}

// A tap during the flight lands it: the counter shows the balance in the next frame.
TEST_F(RewardFlightTest, ATapLandsTheFlightAtOnce) {
  CollectFifty();
  engine.RunFrames(3);
  ASSERT_TRUE(flight->Flying());
  EventSystem::Click({10.f, 10.f});
  engine.RunFrames(1);
  EXPECT_FALSE(flight->Flying());
  EXPECT_EQ(IconsShown(), 0);
  EXPECT_EQ(counter->GetText(), "50");
}

// Under reduced motion nothing flies.
TEST_F(RewardFlightTest, ReducedMotionFliesNothing) {
  ComfortSettings::SetReducedMotion(true);
  CollectFifty();
  engine.RunFrames(2);
  EXPECT_FALSE(flight->Flying());
  EXPECT_EQ(IconsShown(), 0);
}

// A balance that rises without a tap (a save loaded or adopted) does not fly.
TEST_F(RewardFlightTest, ARiseWithoutATapDoesNotFly) {
  VaultManager::instance->AddCurrency(Currency::coins, 50);
  engine.RunFrames(2);
  EXPECT_FALSE(flight->Flying());
  EXPECT_EQ(IconsShown(), 0);
}

}  // namespace
