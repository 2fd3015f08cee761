#include "Services/AdManager.h"

#include <cstring>
#include <exception>
#include "_Base/SingleInstance.h"

#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "Services/AdOverlay.h"
#include "UI/Misc/PopupsCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace qf;

AdManager* AdManager::instance = nullptr;

void AdManager::Awake() { ClaimInstance(instance, this); }

void AdManager::OnDestroy() { ReleaseInstance(instance, this); }

void AdManager::Start() { RequestAds(); }

bool AdManager::Initialized() { return instance && instance->initializedFactor == 1.f; }

void AdManager::RequestAds() {
  interstitialAd = respawnRewardedAd = coinsRewardedAd = wheelRewardedAd = false;
  try {
    auto answered = [this] { initializedFactor += 0.25f; };
    RequestCoinsRewardedAd(answered);
    RequestInterstitial(answered);
    RequestRespawnRewardedAd(answered);
    RequestWheelRewardedAd(answered);
  } catch (const std::exception&) {
    // The slots after the failing one stay empty.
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

std::string AdManager::UnitId(Slot slot) const {
  const bool ios = std::strcmp(Application::Platform(), "IPhonePlayer") == 0;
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
  return "";
}

bool& AdManager::Held(Slot slot) {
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
  Held(slot) = false;
  if (!gameObject()->ActiveInHierarchy()) return;
  StartRoutine(Load(slot, std::move(onLoaded)));
}

Routine AdManager::Load(Slot slot, std::function<void()> onLoaded) {
  co_await NextFrame();
  if (onLoaded) onLoaded();
  if (failLoads) {
    Log::Info("ad failed to load, error:No fill from the local ad network for " + UnitId(slot));
    if (bool* failed = Failed(slot)) *failed = true;
    co_return;
  }
  Held(slot) = true;
}

bool AdManager::ShowDeathAd() {
  try {
    if (SaveManager::instance && SaveManager::instance->NoAds()) return true;
    const float r = Random::Default().Value();
    if (r > adChance) return true;
    AdOverlay* view = overlay.Get();
    if (!interstitialAd || !view || view->IsShowing()) return false;
    interstitialAd = false;
    view->Show(false, [this](bool) { RequestInterstitial(); });
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void AdManager::ShowRewarded(Slot slot, std::function<void()> onReward) {
  AdOverlay* view = overlay.Get();
  if (Held(slot) && !overlay) {
    // No view was ever given (a mode scene run without the boot scene): the ad counts as
    // watched at once.
    Held(slot) = false;
    if (onReward) onReward();
    Request(slot, nullptr);
    return;
  }
  if (Held(slot) && view && !view->IsShowing()) {
    Held(slot) = false;
    view->Show(true, [this, slot, onReward](bool earned) {
      if (earned && onReward) onReward();
      Request(slot, nullptr);
    });
    return;
  }
  bool* failed = Failed(slot);
  if (failed && *failed) {
    if (SimplePopupUI* alert = PopupsCanvas::AdErrorAlert()) alert->Show();
    *failed = false;
    Request(slot, nullptr);
  }
}

void AdManager::ShowRespawnAd(std::function<void()> onSuccess) {
  ShowRewarded(Slot::respawn, std::move(onSuccess));
}

void AdManager::ShowWheelAd(std::function<void()> onSuccess) {
  ShowRewarded(Slot::wheel, std::move(onSuccess));
}

void AdManager::ShowCoinsAd() {
  ShowRewarded(Slot::coins, [this] {
    if (VaultManager::instance) VaultManager::instance->AddCurrency(Currency::coins, adCoinReward);
  });
}
