#include <gtest/gtest.h>

#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "Services/AdOverlay.h"
#include "Services/ServicesManager.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace qf;

class AdTest : public ::testing::Test {
 protected:
  AdTest() {
    Application::SetSystemLanguageOverride("English");
    scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    scene.CreateGameObject("VaultManager")->AddComponent<VaultManager>();
    GameObject* canvas = scene.CreateGameObject("PopupsCanvas");
    registry = canvas->AddComponent<PopupsCanvas>();
    GameObject* alertRoot = canvas->CreateChild("AdErrorAlert");
    alert = alertRoot->AddComponent<SimplePopupUI>();
    alert->popup = alertRoot->CreateChild("Panel");
    alert->popup->SetActive(false);
    registry->adErrorAlert = alert;
    GameObject* viewRoot = scene.CreateGameObject("AdCanvas");
    view = viewRoot->AddComponent<AdOverlay>();
    view->panel = viewRoot->CreateChild("AdPanel");
    view->closeButton = view->panel->CreateChild("AdCloseButton");
    view->panel->SetActive(false);
    ads = scene.CreateGameObject("AdManager")->AddComponent<AdManager>();
    ads->overlay = view;
  }
  ~AdTest() override {
    TweenManager::Main().KillAll();
    Time::SetTimeScale(1.f);
    Application::SetSystemLanguageOverride(nullptr);
  }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }

  LogCapture log;
  Engine engine{EngineOptions{.headless = true, .seed = 7, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("BootScene");
  PopupsCanvas* registry = nullptr;
  SimplePopupUI* alert = nullptr;
  AdOverlay* view = nullptr;
  AdManager* ads = nullptr;
};

TEST_F(AdTest, InitializedOnceAllFourFirstLoadsAnswered) {
  EXPECT_FALSE(AdManager::Initialized());
  engine.RunFrames(3);
  EXPECT_TRUE(AdManager::Initialized());
  EXPECT_TRUE(ads->interstitialAd && ads->respawnRewardedAd && ads->coinsRewardedAd &&
              ads->wheelRewardedAd);
}

TEST_F(AdTest, InitializedAlsoWhenEveryFirstLoadFails) {
  ads->failLoads = true;
  engine.RunFrames(3);
  EXPECT_TRUE(AdManager::Initialized());
  EXPECT_TRUE(ads->coinsFailed && ads->respawnFailed && ads->wheelFailed);
  EXPECT_EQ(log.Count("ad failed to load, error:"), 4);
}

TEST_F(AdTest, ARewardedAdPaysOnlyOnceItRanAndWasClosed) {
  engine.RunFrames(3);
  int rewards = 0;
  ads->ShowRespawnAd([&] { ++rewards; });
  EXPECT_TRUE(view->IsShowing());
  EXPECT_TRUE(view->panel->ActiveSelf());
  EXPECT_FALSE(view->closeButton->ActiveSelf());
  view->Close();  // not yet: the ad still runs
  EXPECT_TRUE(view->IsShowing());
  Time::SetTimeScale(0.f);  // real time: also while the game is paused
  Seconds(AdOverlay::AdLength + 0.1f);
  EXPECT_TRUE(view->closeButton->ActiveSelf());
  view->Close();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(view->panel->ActiveSelf());
  EXPECT_FALSE(ads->respawnRewardedAd);  // reloading
  engine.RunFrames(2);
  EXPECT_TRUE(ads->respawnRewardedAd);
}

TEST_F(AdTest, WhilePendingNothingHappensAfterAFailedLoadTheAlertOpensOnce) {
  ads->failLoads = true;
  int rewards = 0;
  ads->ShowWheelAd([&] { ++rewards; });  // first load still pending
  EXPECT_FALSE(alert->IsOpened());
  engine.RunFrames(3);
  ads->ShowWheelAd([&] { ++rewards; });
  EXPECT_TRUE(alert->IsOpened());
  EXPECT_FALSE(ads->wheelFailed);  // cleared, a new load runs
  alert->Close();
  Seconds(0.5f);
  // The new load failed too: asking again opens the alert again, once.
  ads->ShowWheelAd([&] { ++rewards; });
  EXPECT_TRUE(alert->IsOpened());
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdTest, TheCoinsAdCreditsItsReward) {
  engine.RunFrames(3);
  const int before = VaultManager::instance->GetCurrency(Currency::coins);
  ads->ShowCoinsAd();
  Seconds(AdOverlay::AdLength + 0.1f);
  view->Close();
  EXPECT_EQ(VaultManager::instance->GetCurrency(Currency::coins), before + ads->adCoinReward);
}

TEST_F(AdTest, NoAdsPlayersNeverGetAnInterstitial) {
  engine.RunFrames(3);
  SaveManager::instance->SetNoAds(true);
  ads->adChance = 1.f;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ads->ShowDeathAd());
  EXPECT_FALSE(view->IsShowing());
}

TEST_F(AdTest, AnInterstitialDueButNotReadyHoldsTheRestart) {
  ads->adChance = 1.f;
  EXPECT_FALSE(ads->ShowDeathAd());  // first loads pending
  engine.RunFrames(3);
  EXPECT_TRUE(ads->ShowDeathAd());
  EXPECT_TRUE(view->IsShowing());
  ads->adChance = 0.f;
  // With chance 0 only a draw of exactly 0 tries the interstitial.
  int held = 0;
  for (int i = 0; i < 50; ++i) held += ads->ShowDeathAd() ? 0 : 1;
  EXPECT_LE(held, 1);
}

TEST_F(AdTest, TestModeUsesThePublishedTestUnits) {
  ads->testMode = true;
  EXPECT_EQ(ads->UnitId(AdManager::Slot::interstitial), AdManager::androidTestInterstitialId);
  EXPECT_EQ(ads->UnitId(AdManager::Slot::wheel), AdManager::androidTestWheelRewardedId);
  ads->testMode = false;
  ads->androidRespawnRewardedId = "respawn-unit";
  EXPECT_EQ(ads->UnitId(AdManager::Slot::respawn), "respawn-unit");
}

TEST(ServicesManagerTest, WithoutPlatformServicesInitializesAtOnceAndSkipsTheCloud) {
  Engine engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false});
  Scene& scene = engine.Scenes().CreateScene("BootScene");
  auto* services = scene.CreateGameObject("ServicesManager")->AddComponent<ServicesManager>();
  EXPECT_FALSE(ServicesManager::Initialized());
  engine.RunFrames(2);  // its first frame
  EXPECT_TRUE(ServicesManager::Initialized());
  EXPECT_FALSE(services->connected);
  EXPECT_FALSE(services->ShowLeaderboardUI());
  services->AddScoreToLeaderboard(420);
  EXPECT_EQ(services->LastReportedScore(), 420);
  EXPECT_EQ(ServicesManager::GetLeaderboardId(GameMode::dropper), "quillfen_dropper_highscore");
  EXPECT_EQ(ServicesManager::GetLeaderboardId(static_cast<GameMode>(7)), "");
  // A second manager gives way to the first.
  scene.CreateGameObject("Second")->AddComponent<ServicesManager>();
  engine.RunFrames(1);
  EXPECT_EQ(ServicesManager::instance, services);
}

}  // namespace
