/*
 * Loads, holds and shows one ad for each Slot, with per-slot bookkeeping in arrays indexed by the
 * enum. Start runs StartUp, which waits for consent and tracking before the network starts and
 * RequestAds fills the slots. Each load goes out through Request and comes back to OnLoaded, whose
 * handlers request the slot again once its ad closes or fails to open. The Show methods use only
 * an ad already held; they may ask for a load, but do not show its ad when it arrives.
 */
#include "Services/AdManager.h"

#include <cstring>
#include <exception>

#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "ScriptableObjects/AdsAsset.h"
#include "Services/ATT.h"
#include "Services/GDPR.h"
#include "UI/Misc/PopupsCanvas.h"
#include "_Base/SingleInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"

using namespace qf;

AdManager* AdManager::instance = nullptr;

void AdManager::Awake() { ClaimInstance(instance, this); }

void AdManager::OnDestroy() {
  for (Slot s : {Slot::interstitial, Slot::respawn, Slot::coins, Slot::wheel})
    if (auto& ad = Held(s)) ad->Destroy();
  ReleaseInstance(instance, this);
}

void AdManager::Start() {
  // A manager that is not the published instance starts nothing, so the consent flow and the four
  // loads do not run a second time.
  if (instance != this) return;
  StartRoutine(StartUp());
}

Routine AdManager::StartUp() {
  // Both waits measure from this one moment, so they share the budget: if consent takes 15 s of
  // the 20, tracking has at most 5 left.
  const double t0 = Time::GameTime();
  GDPR::ShowGDPR();
  while (!GDPR::Initialized && Time::GameTime() - t0 < ConsentBudget) co_await NextFrame();
  ATT::Init();
  while (!ATT::Initialized && Time::GameTime() - t0 < ConsentBudget) co_await NextFrame();
  // The network may answer after this component is gone, so the callback holds a Ref and does
  // nothing once that is empty.
  Ref<AdManager> self(this);
  Services::Ads().Initialize([self] {
    if (AdManager* a = self.Get()) a->RequestAds();
  });
  Services::Ads().SetiOSAppPauseOnBackground(true);
}

// The exact comparison with 1 works because 0.25 has no rounding error in binary: four answers
// give 0.25, 0.5, 0.75 and 1.
bool AdManager::Initialized() { return instance && instance->initializedFactor == 1.f; }

void AdManager::RequestAds() {
  // All four slots are emptied before the first request, so if a request throws, the slots after
  // it do not keep an old ad.
  for (Slot s : {Slot::interstitial, Slot::respawn, Slot::coins, Slot::wheel}) {
    if (auto& ad = Held(s)) ad->Destroy();
    Held(s) = nullptr;
  }
  try {
    // Captures a bare `this`; Request calls it only after its Ref has shown that the manager still
    // exists.
    auto answered = [this] { initializedFactor += 0.25f; };
    RequestCoinsRewardedAd(answered);
    RequestInterstitial(answered);
    RequestRespawnRewardedAd(answered);
    RequestWheelRewardedAd(answered);
  } catch (const std::exception& e) {
    // The slots after the failing one stay unrequested until the player asks for their ad.
    Log::Error(std::string("Requesting the ads failed: ") + e.what());
  }
}

void AdManager::RequestInterstitial(std::function<void()> onLoaded) {
  Request(Slot::interstitial, std::move(onLoaded));
}
void AdManager::RequestRespawnRewardedAd(std::function<void()> onLoaded) {
  Request(Slot::respawn, std::move(onLoaded));
}
void AdManager::RequestCoinsRewardedAd(std::function<void()> onLoaded) {
  Request(Slot::coins, std::move(onLoaded));
}
void AdManager::RequestWheelRewardedAd(std::function<void()> onLoaded) {
  Request(Slot::wheel, std::move(onLoaded));
}

void AdManager::Configure(const AdsAsset& asset) {
  adChance = asset.adChance;
  adCoinReward = asset.adCoinReward;
  androidInterstitialId = asset.android.interstitial;
  androidRespawnRewardedId = asset.android.respawn;
  androidCoinsRewardedId = asset.android.coins;
  androidWheelRewardedId = asset.android.wheel;
  iOSInterstitialId = asset.iOS.interstitial;
  iOSRespawnRewardedId = asset.iOS.respawn;
  iOSCoinsRewardedId = asset.iOS.coins;
  iOSWheelRewardedId = asset.iOS.wheel;
}

std::string AdManager::UnitId(Slot slot) const {
  const bool ios = std::strcmp(Application::Platform(), "IPhonePlayer") == 0;
  // Test mode takes precedence over the ids from Configure, which stay stored and apply again once
  // testMode is off.
  if (testMode) {
    switch (slot) {
      case Slot::interstitial:
        return ios ? iOSTestInterstitialId : androidTestInterstitialId;
      case Slot::respawn:
        return ios ? iOSTestRespawnRewardedId : androidTestRespawnRewardedId;
      case Slot::coins:
        return ios ? iOSTestCoinsRewardedId : androidTestCoinsRewardedId;
      case Slot::wheel:
        return ios ? iOSTestWheelRewardedId : androidTestWheelRewardedId;
    }
  }
  switch (slot) {
    case Slot::interstitial:
      return ios ? iOSInterstitialId : androidInterstitialId;
    case Slot::respawn:
      return ios ? iOSRespawnRewardedId : androidRespawnRewardedId;
    case Slot::coins:
      return ios ? iOSCoinsRewardedId : androidCoinsRewardedId;
    case Slot::wheel:
      return ios ? iOSWheelRewardedId : androidWheelRewardedId;
  }
  // Reached only by a value outside the enum; every Slot returns above.
  return "";
}

// Returns a reference so that callers can replace the slot's pointer in place.
std::shared_ptr<Ad>& AdManager::Held(Slot slot) {
  switch (slot) {
    case Slot::interstitial:
      return interstitialAd;
    case Slot::respawn:
      return respawnRewardedAd;
    case Slot::coins:
      return coinsRewardedAd;
    case Slot::wheel:
      break;
  }
  return wheelRewardedAd;
}

// Null for the interstitial, which has no failure flag, so callers must test the pointer before
// using it.
bool* AdManager::Failed(Slot slot) {
  switch (slot) {
    case Slot::interstitial:
      return nullptr;
    case Slot::respawn:
      return &respawnFailed;
    case Slot::coins:
      return &coinsFailed;
    case Slot::wheel:
      break;
  }
  return &wheelFailed;
}

void AdManager::Request(Slot slot, std::function<void()> onLoaded) {
  const size_t i = Index(slot);
  if (auto& ad = Held(slot)) ad->Destroy();
  Held(slot) = nullptr;
  // Set before Load, so an answer delivered inside the call can clear it without being overwritten
  // afterwards.
  loading[i] = true;
  // A newer request supersedes an older one still in flight: only the newest answer fills the
  // slot (every answer still counts for its onLoaded).
  const uint64_t gen = ++generation[i];
  Ref<AdManager> self(this);
  const AdKind kind = slot == Slot::interstitial ? AdKind::Interstitial : AdKind::Rewarded;
  try {
    Services::Ads().Load(
        kind, UnitId(slot),
        [self, slot, gen, onLoaded](std::shared_ptr<Ad> ad, std::optional<std::string> error) {
          AdManager* a = self.Get();
          if (!a) {
            // No manager is left to hold the ad, so it is released here instead of being stored.
            if (ad) ad->Destroy();
            return;
          }
          // Runs before the generation check in OnLoaded, so a superseded or failed load still
          // counts towards initializedFactor.
          if (onLoaded) onLoaded();
          a->OnLoaded(slot, gen, std::move(ad), std::move(error));
        });
  } catch (...) {
    loading[i] = false;  // never asked: the player's next ask for it requests it again
    throw;
  }
  // Reached only if Load did not throw. A slot whose first request throws stays unrequested, which
  // lets ShowDeathAd or ShowRewarded ask again.
  requested[i] = true;
}

void AdManager::OnLoaded(Slot slot, uint64_t gen, std::shared_ptr<Ad> ad,
                         std::optional<std::string> error) {
  const size_t i = Index(slot);
  // Say request 1 is in flight when another raises the generation to 2: answer 1 is destroyed here
  // and leaves `loading` set, because answer 2 is still due.
  if (gen != generation[i]) {
    if (ad) ad->Destroy();
    return;
  }
  loading[i] = false;
  if (!ad || error) {
    Log::Info("ad failed to load, error:" + error.value_or("no ad"));
    // Remembered until the player next asks for this ad, when ShowRewarded opens the alert and
    // retries.
    if (bool* failed = Failed(slot)) *failed = true;
    return;
  }
  Held(slot) = ad;
  // A showing uses the ad up, so closing it loads a replacement, as does a failure to open. No
  // onLoaded is passed, so these reloads do not add to initializedFactor.
  ad->OnAdFullScreenContentClosed.Add(this, [this, slot] { Request(slot, nullptr); });
  ad->OnAdFullScreenContentFailed.Add(this, [this, slot](std::string text) {
    Log::Info("Ad failed to open, error: " + text);
    Request(slot, nullptr);
  });
}

bool AdManager::ShowDeathAd() {
  try {
    if (save.NoAds()) return true;
    const float r = Random::Default().Value();
    // With adChance 0.3, a draw of 0.8 lets the restart go on without an ad, while 0.2 goes on to
    // try one.
    if (r > adChance) return true;
    if (!requested[Index(Slot::interstitial)]) {
      RequestInterstitial();
      return false;
    }
    if (!interstitialAd || !interstitialAd->CanShowAd()) return false;
    interstitialAd->Show();
    return true;
  } catch (const std::exception&) {
    // A request or showing that throws counts as no ad ready, so the caller gets false instead of
    // the exception.
    return false;
  }
}

void AdManager::ShowRewarded(Slot slot, std::function<void()> onReward) {
  // This copy of the pointer keeps the ad alive through Show, even if a handler makes Request
  // clear the slot meanwhile.
  std::shared_ptr<Ad> ad = Held(slot);
  if (ad && ad->CanShowAd()) {
    ad->Show(std::move(onReward));
    return;
  }
  bool* failed = Failed(slot);
  if (failed && *failed) {
    if (SimplePopupUI* alert = PopupsCanvas::AdErrorAlert()) alert->Show();
    *failed = false;
    // The flag is cleared before this call, so a load that fails at once can set it again.
    Request(slot, nullptr);
    return;
  }
  if (!requested[Index(slot)]) Request(slot, nullptr);
}

void AdManager::ShowRespawnAd(std::function<void()> onSuccess) {
  ShowRewarded(Slot::respawn, std::move(onSuccess));
}

void AdManager::ShowWheelAd(std::function<void()> onSuccess) {
  ShowRewarded(Slot::wheel, std::move(onSuccess));
}

void AdManager::ShowCoinsAd() {
  // The amount is copied now, so a later Configure does not change what this showing pays, and the
  // callback needs nothing from the manager.
  const int reward = adCoinReward;
  // The reward may come after an app reload has destroyed this manager and the vault with it.
  const qf::Ref<VaultManager> payTo = &vault;
  ShowRewarded(Slot::coins, [reward, payTo] {
    if (VaultManager* v = payTo.Get()) v->AddCurrency(Currency::coins, reward);
  });
}
