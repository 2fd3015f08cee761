/*
 * Tests the ad manager in a headless engine, with local ad, consent and game services in place of
 * real ones. The fixture installs the services, builds by hand the objects the manager works with,
 * and only then lets frames run; first loads, countdowns and reloads advance with those frames.
 * Derived fixtures change only the service configuration: no fill, consent required, or consent
 * that gives no answer. Two tests install services of their own after the fixture is built but
 * before its first frame, so the manager's first requests reach them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "Services/AdOverlay.h"
#include "Services/ConsentFormUI.h"
#include "Services/GDPR.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/LocalPresenters.h"
#include "engine/services/LocalProviders.h"
#include "engine/services/ServiceReports.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace qf;

// The ad latency of 0.1 s, six frames at 60 a second, keeps a load pending long enough for tests
// to look at that state; the other services answer without a delay. A fill of 1 lets the house
// units load, 0 makes them fail.
ServicesConfig Local(float fill = 1.f, ConsentMode consent = ConsentMode::NotRequired) {
  ServicesConfig c;
  c.adsFill = fill;
  c.adsLatency = 0.1f;
  c.servicesLatency = 0.f;
  c.consent = consent;
  return c;
}

class AdTest : public ::testing::Test {
 protected:
  explicit AdTest(ServicesConfig config = Local()) {
    Services::InstallLocal(config);
    Application::SetSystemLanguageOverride("English");
    auto* save = scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    auto* vault = scene.CreateGameObject("VaultManager")->AddComponent<VaultManager>(*save);
    GameObject* canvas = scene.CreateGameObject("PopupsCanvas");
    registry = canvas->AddComponent<PopupsCanvas>();
    GameObject* alertRoot = canvas->CreateChild("AdErrorAlert");
    alert = alertRoot->AddComponent<SimplePopupUI>();
    alert->popup = alertRoot->CreateChild("Panel");
    alert->popup->SetActive(false);
    registry->adErrorAlert = alert;
    GameObject* viewRoot = scene.CreateGameObject("AdOverlay");
    view = viewRoot->AddComponent<AdOverlay>(*save);
    view->adView = viewRoot->CreateChild("AdView");
    view->closeButton = view->adView->CreateChild("AdCloseButton");
    view->adView->SetActive(false);
    GameObject* formRoot = scene.CreateGameObject("ConsentForm");
    form = formRoot->AddComponent<ConsentFormUI>();
    form->popup = formRoot->CreateChild("ConsentFormPopup");
    form->popup->SetActive(false);
    ads = scene.CreateGameObject("AdManager")->AddComponent<AdManager>(*save, *vault);
    // The ids are set after AddComponent but before the first frame, in time for the first loads.
    // Only the Android ids are filled in, the ones UnitId picks in these tests.
    ads->androidInterstitialId = "house/i";
    ads->androidRespawnRewardedId = "house/r";
    ads->androidCoinsRewardedId = "house/c";
    ads->androidWheelRewardedId = "house/w";
  }
  // Tweens, time scale, language and services outlive the fixture's own objects, so they are put
  // back here; a time scale left at 0 would carry over into the next test. This body runs before
  // the engine member is destroyed.
  ~AdTest() override {
    TweenManager::Main().KillAll();
    Time::SetTimeScale(1.f);
    Application::SetSystemLanguageOverride(nullptr);
    Services::Reset();
  }
  // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6.5, cut to 6 frames. A plain cast would
  // lose a frame whenever the float product falls just below a whole number.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }
  // Gives up after 600 frames, ten seconds at 60 a second, and then returns false, so callers
  // assert on it before they rely on a loaded ad.
  bool Ready() {
    return engine.RunUntil([] { return AdManager::Initialized(); }, 600);
  }

  // The order of these members matters: the log captures from before the engine starts until after
  // it is gone, and the scene is created from the engine declared above it.
  LogCapture log;
  Engine engine{EngineOptions{.headless = true, .seed = 7, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("BootScene");
  PopupsCanvas* registry = nullptr;
  SimplePopupUI* alert = nullptr;
  AdOverlay* view = nullptr;
  ConsentFormUI* form = nullptr;
  AdManager* ads = nullptr;
};

class FailingAdTest : public AdTest {
 protected:
  FailingAdTest() : AdTest(Local(0.f)) {}
};

TEST_F(AdTest, InitializedOnceAllFourFirstLoadsAnswered) {
  engine.RunFrames(3);
  EXPECT_FALSE(AdManager::Initialized());  // the loads take their latency
  ASSERT_TRUE(Ready());
  EXPECT_TRUE(ads->interstitialAd && ads->respawnRewardedAd && ads->coinsRewardedAd &&
              ads->wheelRewardedAd);
  EXPECT_TRUE(log.Contains("Consent info updated!"));
}

TEST_F(FailingAdTest, InitializedAlsoWhenEveryFirstLoadFails) {
  ASSERT_TRUE(Ready());
  EXPECT_TRUE(ads->coinsFailed && ads->respawnFailed && ads->wheelFailed);
  // One line for each of the four slots; the count also covers the interstitial, which has no flag
  // among those checked above.
  EXPECT_EQ(log.Count("ad failed to load, error:"), 4);
}

TEST_F(AdTest, ARewardedAdPaysOnlyWhenWatchedToItsEnd) {
  ASSERT_TRUE(Ready());
  int rewards = 0;
  ads->ShowRespawnAd([&] { ++rewards; });
  EXPECT_TRUE(view->IsShowing());
  EXPECT_TRUE(view->adView->ActiveSelf());
  Time::SetTimeScale(0.f);  // real time: also while the game is paused
  Seconds(AdOverlay::RewardedSeconds + 0.1f);
  view->Close();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(view->adView->ActiveSelf());
  engine.RunFrames(1);
  EXPECT_TRUE(ads->Loading(AdManager::Slot::respawn));  // reloading after the showing
  Seconds(0.2f);
  ASSERT_TRUE(ads->respawnRewardedAd);

  // Closed before the countdown ended: no reward, and the slot reloads all the same.
  ads->ShowRespawnAd([&] { ++rewards; });
  // One second short of the end. A rewarded ad can still be closed here, unlike an interstitial in
  // its first seconds, but the count stays at the 1 from the first showing.
  Seconds(AdOverlay::RewardedSeconds - 1.f);
  view->Close();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(view->IsShowing());
  Seconds(0.2f);
  EXPECT_TRUE(ads->respawnRewardedAd);
}

TEST_F(AdTest, AnInterstitialClosesOnlyAfterItsFirstSeconds) {
  ASSERT_TRUE(Ready());
  ads->adChance = 1.f;
  ASSERT_TRUE(ads->ShowDeathAd());
  EXPECT_FALSE(view->closeButton->ActiveSelf());
  view->Close();
  EXPECT_TRUE(view->IsShowing());
  Seconds(AdOverlay::InterstitialSeconds + 0.1f);
  EXPECT_TRUE(view->closeButton->ActiveSelf());
  view->Close();
  EXPECT_FALSE(view->IsShowing());
}

TEST_F(FailingAdTest, WhilePendingNothingHappensAfterAFailedLoadTheAlertOpensOnce) {
  int rewards = 0;
  engine.RunFrames(3);
  ads->ShowWheelAd([&] { ++rewards; });  // first load still pending
  EXPECT_FALSE(alert->IsOpened());
  ASSERT_TRUE(Ready());
  ads->ShowWheelAd([&] { ++rewards; });
  EXPECT_TRUE(alert->IsOpened());
  EXPECT_FALSE(ads->wheelFailed);  // cleared, a new load runs
  // Closed first, so that the next IsOpened can only be true through a second opening. The half
  // second that follows outlasts the 0.1 s load, which has failed again by then.
  alert->Close();
  Seconds(0.5f);
  ads->ShowWheelAd([&] { ++rewards; });  // pending → nothing; answered → once more
  EXPECT_TRUE(alert->IsOpened());
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdTest, TheCoinsAdCreditsItsReward) {
  ASSERT_TRUE(Ready());
  const int before = VaultManager::instance->GetCurrency(Currency::coins);
  ads->ShowCoinsAd();
  Seconds(AdOverlay::RewardedSeconds + 0.1f);
  view->Close();
  EXPECT_EQ(VaultManager::instance->GetCurrency(Currency::coins), before + ads->adCoinReward);
}

TEST_F(AdTest, NoAdsPlayersNeverGetAnInterstitial) {
  ASSERT_TRUE(Ready());
  SaveManager::instance->SetNoAds(true);
  ads->adChance = 1.f;
  // True means the restart may go ahead, whether or not an ad was shown. With a chance of 1 an
  // interstitial would otherwise be due at each of the five calls.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ads->ShowDeathAd());
  EXPECT_FALSE(view->IsShowing());
}

TEST_F(AdTest, AnInterstitialDueButNotReadyHoldsTheRestart) {
  ads->adChance = 1.f;
  EXPECT_FALSE(ads->ShowDeathAd());  // first loads pending
  ASSERT_TRUE(Ready());
  EXPECT_TRUE(ads->ShowDeathAd());
  EXPECT_TRUE(view->IsShowing());
  ads->adChance = 0.f;
  // With chance 0 only a draw of exactly 0 tries the interstitial.
  int held = 0;
  for (int i = 0; i < 50; ++i) held += ads->ShowDeathAd() ? 0 : 1;
  EXPECT_LE(held, 1);
}

TEST_F(AdTest, TestModeUsesThePublishedTestUnitsWhichAlwaysFill) {
  ads->testMode = true;
  EXPECT_EQ(ads->UnitId(AdManager::Slot::interstitial), AdManager::androidTestInterstitialId);
  EXPECT_EQ(ads->UnitId(AdManager::Slot::wheel), AdManager::androidTestWheelRewardedId);
  EXPECT_TRUE(IsTestAdUnit(AdManager::iOSTestRespawnRewardedId));
  ads->testMode = false;
  ads->androidRespawnRewardedId = "respawn-unit";
  EXPECT_EQ(ads->UnitId(AdManager::Slot::respawn), "respawn-unit");
}

TEST_F(FailingAdTest, TestUnitsFillWhereHouseUnitsDoNot) {
  // Set before the first frame, so the first loads already ask for test units, which load although
  // the configured fill is 0.
  ads->testMode = true;
  ASSERT_TRUE(Ready());
  EXPECT_TRUE(ads->respawnRewardedAd && ads->interstitialAd);
  EXPECT_FALSE(ads->respawnFailed);
}

// A network that throws on its second load: RequestAds swallows it, and the later slots must
// not look pending for ever.
class ThrowingNetwork : public AdNetwork {
 public:
  std::shared_ptr<AdNetwork> inner = MakeLocalAdNetwork(Local());
  int loads = 0;
  void Initialize(std::function<void()> done) override { inner->Initialize(std::move(done)); }
  void SetiOSAppPauseOnBackground(bool) override {}
  void Load(AdKind kind, const std::string& id, LoadCallback cb) override {
    // The counter rises before the throw, so only the second load fails and the later ones reach
    // the inner network.
    if (++loads == 2) throw std::runtime_error("the SDK is not ready");
    inner->Load(kind, id, std::move(cb));
  }
};

TEST_F(AdTest, ASlotLeftUnrequestedByAFailedRequestIsRequestedWhenAskedFor) {
  auto network = std::make_shared<ThrowingNetwork>();
  Services::Install(
      {network, MakeLocalConsent(Local()), MakeLocalGameServices(Local()), MakeLocalPush(Local())});
  Seconds(1.f);
  EXPECT_FALSE(AdManager::Initialized());  // two first loads never ran
  EXPECT_TRUE(ads->coinsRewardedAd);
  // The slots are requested one after another: coins loaded, the interstitial threw, and the
  // respawn slot behind it was not reached. Such a slot must count as neither requested nor
  // loading, or a later ask would wait for an answer that cannot come.
  EXPECT_FALSE(ads->Requested(AdManager::Slot::interstitial));  // the one that threw
  EXPECT_FALSE(ads->Requested(AdManager::Slot::respawn));
  EXPECT_FALSE(ads->Loading(AdManager::Slot::respawn));
  int rewards = 0;
  ads->ShowRespawnAd([&] { ++rewards; });  // asks for it now
  EXPECT_TRUE(ads->Loading(AdManager::Slot::respawn));
  Seconds(0.3f);
  ads->ShowRespawnAd([&] { ++rewards; });
  EXPECT_TRUE(view->IsShowing());
  ads->adChance = 1.f;
  EXPECT_FALSE(ads->ShowDeathAd());  // requested now, shown next time
  EXPECT_TRUE(ads->Loading(AdManager::Slot::interstitial));
}

class ConsentTest : public AdTest {
 protected:
  ConsentTest() : AdTest(Local(1.f, ConsentMode::Required)) {}
};

TEST_F(ConsentTest, TheFormIsAskedAgainWhileConsentIsRequiredAndTheAdsWaitForIt) {
  Seconds(1.f);
  ASSERT_TRUE(form->Waiting());
  EXPECT_FALSE(GDPR::Initialized);
  EXPECT_FALSE(ads->Requested(AdManager::Slot::coins));
  form->Accept();
  Seconds(0.5f);
  EXPECT_TRUE(GDPR::Initialized);
  EXPECT_TRUE(log.Contains("Dismissed"));
  ASSERT_TRUE(Ready());
}

// A consent service whose first dismissal leaves consent still required.
class StubbornConsent : public ConsentService {
 public:
  ConsentStatus status = ConsentStatus::Required;
  int shown = 0;
  struct Form : ConsentForm {
    // A plain pointer back to the service, so the service has to outlive its forms; the test keeps
    // it in a shared_ptr to the end.
    StubbornConsent* owner;
    explicit Form(StubbornConsent* o) : owner(o) {}
    void Show(std::function<void(ConsentError)> dismissed) override {
      // The status changes before dismissed is called, so after the second showing the callback
      // already sees Obtained and no third form is needed. After the first it still sees Required.
      if (++owner->shown == 2) owner->status = ConsentStatus::Obtained;
      dismissed(std::nullopt);
    }
  };
  void Update(const ConsentRequestParameters& request,
              std::function<void(ConsentError)> done) override {
    EXPECT_EQ(request.consentDebugSettings.debugGeography, DebugGeography::EEA);
    EXPECT_FALSE(request.tagForUnderAgeOfConsent);
    done(std::nullopt);
  }
  ConsentStatus GetConsentStatus() const override { return status; }
  bool IsConsentFormAvailable() const override { return true; }
  void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> loaded) override {
    loaded(std::make_shared<Form>(this), std::nullopt);
  }
};

TEST_F(AdTest, AFormDismissedWhileConsentIsStillRequiredIsShownAgain) {
  auto consent = std::make_shared<StubbornConsent>();
  Services::Install({MakeLocalAdNetwork(Local()), consent, MakeLocalGameServices(Local()),
                     MakeLocalPush(Local())});
  ASSERT_TRUE(Ready());
  EXPECT_EQ(consent->shown, 2);
  EXPECT_EQ(log.Count("Dismissed"), 2);
  EXPECT_TRUE(GDPR::Initialized);
}

class SilentConsentTest : public AdTest {
 protected:
  SilentConsentTest() : AdTest(Local(1.f, ConsentMode::Silent)) {}
};

TEST_F(SilentConsentTest, WithoutAnAnswerTheAdsAreRequestedAfterTheBudget) {
  // Half a second before the budget ends nothing is requested; one second later, half a second
  // past it, the ads go ahead although GDPR::Initialized stays false.
  Seconds(AdManager::ConsentBudget - 0.5f);
  EXPECT_FALSE(ads->Requested(AdManager::Slot::coins));
  Seconds(1.f);
  EXPECT_TRUE(ads->Requested(AdManager::Slot::coins));
  EXPECT_FALSE(GDPR::Initialized);
  ASSERT_TRUE(Ready());
}

}  // namespace
