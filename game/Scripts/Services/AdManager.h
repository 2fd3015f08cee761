#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class AdOverlay;

// One loaded ad per slot (interstitial, respawn, coins, wheel), each reloaded after every
// showing. One per app, in the boot scene, published in `instance`. Main thread only.
//
// This build's ad network is local: a slot's load answers on the next frame, and a showing is
// the boot scene's AdOverlay. The consent and tracking-authorisation steps are not part of this
// build; the ads are requested on the manager's first frame.
class AdManager : public qf::Component {
 public:
  static AdManager* instance;

  float adChance = 0.f;   // chance that a restart after a death tries the interstitial
  int adCoinReward = 50;  // coins paid by the coins ad

  std::string androidInterstitialId, androidRespawnRewardedId, androidCoinsRewardedId,
      androidWheelRewardedId;
  std::string iOSInterstitialId, iOSRespawnRewardedId, iOSCoinsRewardedId, iOSWheelRewardedId;
  bool testMode = false;  // every request uses the network's published test units

  static constexpr const char* androidTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* androidTestRespawnRewardedId =
      "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* androidTestCoinsRewardedId =
      "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* androidTestWheelRewardedId =
      "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* iOSTestInterstitialId = "ca-app-pub-3940256099942544/4411468910";
  static constexpr const char* iOSTestRespawnRewardedId = "ca-app-pub-3940256099942544/1712485313";
  static constexpr const char* iOSTestCoinsRewardedId = "ca-app-pub-3940256099942544/1712485313";
  static constexpr const char* iOSTestWheelRewardedId = "ca-app-pub-3940256099942544/1712485313";

  // The view ads are shown in (set by the scene builder). Without one, a ready rewarded ad
  // counts as watched at once.
  qf::Ref<AdOverlay> overlay;

  // The ad held by each slot: loaded and not yet shown.
  bool interstitialAd = false, respawnRewardedAd = false, coinsRewardedAd = false,
       wheelRewardedAd = false;
  bool coinsFailed = false, respawnFailed = false, wheelFailed = false;
  float initializedFactor = 0.f;

  // When set, every load of the local network fails (tests of the failure paths).
  bool failLoads = false;

  // All four first loads have answered, successfully or not.
  static bool Initialized();

  void RequestAds();
  void RequestInterstitial(std::function<void()> onLoaded = nullptr);
  void RequestRespawnRewardedAd(std::function<void()> onLoaded = nullptr);
  void RequestCoinsRewardedAd(std::function<void()> onLoaded = nullptr);
  void RequestWheelRewardedAd(std::function<void()> onLoaded = nullptr);

  // True when the restart may go on at once; false when an interstitial was due but none was
  // ready.
  bool ShowDeathAd();
  // `onSuccess` runs when the player has earned the reward. Without a ready ad: after a failed
  // load the ad error alert opens and a new load starts; while a load is pending nothing happens.
  void ShowRespawnAd(std::function<void()> onSuccess);
  void ShowCoinsAd();
  void ShowWheelAd(std::function<void()> onSuccess);

  // The unit id a request of the slot uses on the running platform.
  enum class Slot { interstitial, respawn, coins, wheel };
  std::string UnitId(Slot slot) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Request(Slot slot, std::function<void()> onLoaded);
  qf::Routine Load(Slot slot, std::function<void()> onLoaded);
  void ShowRewarded(Slot slot, std::function<void()> onReward);
  bool& Held(Slot slot);
  bool* Failed(Slot slot);
};
