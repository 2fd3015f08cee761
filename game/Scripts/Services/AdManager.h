#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/services/AdNetwork.h"

struct AdsAsset;
class SaveManager;
class VaultManager;

// One loaded ad per slot (interstitial, respawn, coins, wheel), each reloaded after every
// showing. One per app, in the boot scene, published in `instance`. Main thread only: the ad
// network's answers are handed to the main thread before any game code of the frame runs.
//
// Start-up (first frame): the consent flow (GDPR), then the tracking step (ATT), each waited for
// while less than ConsentBudget seconds of game time have passed since the first frame; then the
// ad network starts and RequestAds loads the four slots.
//
// Made with the save manager (the no-ads purchase) and the vault (the coins ad's reward), which
// outlive it.
class AdManager : public qf::Component {
 public:
  static AdManager* instance;

  AdManager(SaveManager& save, VaultManager& vault) : save(save), vault(vault) {}
  static constexpr float ConsentBudget = 20.f;

  float adChance = 0.f;   // chance that a restart after a death tries the interstitial
  int adCoinReward = 50;  // coins paid by the coins ad

  std::string androidInterstitialId, androidRespawnRewardedId, androidCoinsRewardedId,
      androidWheelRewardedId;
  std::string iOSInterstitialId, iOSRespawnRewardedId, iOSCoinsRewardedId, iOSWheelRewardedId;
  bool testMode = false;  // every request uses the network's published test units

  // Takes the authored values (chance, coin reward, unit ids); the slots already loaded keep the
  // units they were loaded from until their next request.
  void Configure(const AdsAsset& asset);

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

  // The ad each slot holds (none while loading, after a failed load, or before the first request).
  std::shared_ptr<qf::Ad> interstitialAd, respawnRewardedAd, coinsRewardedAd, wheelRewardedAd;
  bool coinsFailed = false, respawnFailed = false, wheelFailed = false;
  float initializedFactor = 0.f;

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
  // load the ad error alert opens and a new load starts; while a load is pending nothing happens;
  // a slot that was never requested (its request was cut short) is requested now.
  void ShowRespawnAd(std::function<void()> onSuccess);
  void ShowCoinsAd();
  void ShowWheelAd(std::function<void()> onSuccess);

  enum class Slot { interstitial, respawn, coins, wheel };
  // The unit id a request of the slot uses on the running platform.
  std::string UnitId(Slot slot) const;
  // The slot has been asked for at least once since the manager was created.
  bool Requested(Slot slot) const { return requested[Index(slot)]; }
  // A load of the slot was asked for and has not answered yet.
  bool Loading(Slot slot) const { return loading[Index(slot)]; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  SaveManager& save;
  VaultManager& vault;
  static size_t Index(Slot slot) { return static_cast<size_t>(slot); }
  qf::Routine StartUp();
  void Request(Slot slot, std::function<void()> onLoaded);
  void OnLoaded(Slot slot, uint64_t generation, std::shared_ptr<qf::Ad> ad,
                std::optional<std::string> error);
  void ShowRewarded(Slot slot, std::function<void()> onReward);
  std::shared_ptr<qf::Ad>& Held(Slot slot);
  bool* Failed(Slot slot);

  std::array<bool, 4> requested{};
  std::array<bool, 4> loading{};
  std::array<uint64_t, 4> generation{};
};
