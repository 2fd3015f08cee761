#pragma once
#include <limits>
#include <vector>

#include "UI/Daily/DailyGoods.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf
class SaveManager;
class ShopManager;
class TimeManager;
class VaultManager;

// One designer-set step of the daily reward cycle.
struct DailyRewardOption {
  RewardType rewardType = RewardType::coins;
  int ammount = 0;
};

// The free reward of the day, walking through a designer-set cycle: each claim gives the option
// after the one claimed last, whatever days were missed. Goes by the network date; while that is
// unknown it shows "?" and the no-connection marker and retries on every frame on which the device
// reports a network. The claim day is shared with the fortune wheel: a day on which the wheel was
// shown reads as claimed.
//
// Made with the managers it works through, which outlive it.
class DailyReward : public qf::Component {
 public:
  DailyReward(ShopManager& shop, TimeManager& time, SaveManager& save, VaultManager& vault)
      : shopManager(&shop), timeManager(&time), saveManager(&save), vault(vault) {}

  std::vector<DailyRewardOption> dailyRewardOptions;
  qf::Ref<qf::Image> image;
  qf::Ref<qf::Text> ammountText;
  qf::Ref<qf::GameObject> claimIndicator;
  qf::Ref<qf::GameObject> claimedIndicator;
  qf::Ref<qf::GameObject> noConnectionIndicator;
  DailyIcons icons;
  int day = -1;  // day of the year of the last initialisation; -1 while unknown
  int todayRewardOptionIndex = -1;
  bool connected = false;
  bool canBeClaimed = false;

  void Start() override;
  // While the date is unknown: initialises again once the network clock has answered. While it
  // is known: initialises again when the shown day ends (local midnight).
  void Update() override;
  // Resume reads the day again.
  void OnApplicationPause(bool paused) override;
  // Bound to the button. Claims only when the day, read again at the tap, is not the stored claim
  // day; the claim and the goods are on disk before it returns.
  void OnClick();
  qf::Routine Init();

 private:
  ShopManager* const shopManager;  // never null
  TimeManager* const timeManager;  // never null
  SaveManager* const saveManager;  // never null
  VaultManager& vault;
  void SaveDailyRewardClaimDay(int dailyRewardOption);
  // Shows option `index` (clamped into the cycle) in the claimable or claimed look.
  void ShowOption(int index, bool claimable);
  void ShowNoConnection();
  // Real time since start-up at which the shown day ends; infinity while none is shown.
  double dayEndsAt = std::numeric_limits<double>::infinity();
  // The day of the year as it is now: the network clock advanced to this moment; -1 unknown.
  int TodayNow();
};
