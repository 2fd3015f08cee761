#pragma once
#include <limits>
#include <vector>

#include "ScriptableObjects/DailyOfferOption.h"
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

// One discounted bundle a day for coins or gems, chosen by the day of the week (0 = Sunday); once
// bought it stays bought until another day of the year. `dailyOfferId` 0 keeps its day in
// DailyOffer1ClaimDay, any other value in DailyOffer2ClaimDay, so two stand side by side. Goes by
// the network date, with the same no-connection look and retry as the daily reward.
//
// Made with the managers it works through, which outlive it.
class DailyOffer : public qf::Component {
 public:
  DailyOffer(ShopManager& shop, TimeManager& time, SaveManager& save, VaultManager& vault)
      : shopManager(&shop), timeManager(&time), saveManager(&save), vault(vault) {}

  int dailyOfferId = 0;
  std::vector<DailyOfferOption> dailyOfferOptions;  // seven, by day of the week
  qf::Ref<qf::Image> image;
  qf::Ref<qf::Text> ammountText;
  qf::Ref<qf::Text> discountText;
  qf::Ref<qf::GameObject> coinsIndicator;
  qf::Ref<qf::GameObject> gemsIndicator;
  qf::Ref<qf::GameObject> boughtIndicator;
  qf::Ref<qf::GameObject> noConnectionIndicator;
  qf::Ref<qf::Text> coinsPriceText, gemsPriceText;
  DailyIcons icons;
  int yearDay = -1;
  int weekDay = -1;
  bool connected = false;
  bool canBeBought = false;

  void Start() override;
  // While the date is unknown: initialises again once the network clock has answered. While it
  // is known: initialises again when the shown day ends (local midnight).
  void Update() override;
  // Resume reads the day again.
  void OnApplicationPause(bool paused) override;
  // Bound to the button. Buys only when the day, read again at the tap, is still the shown one
  // and not already this offer's stored day; the purchase is on disk before it returns.
  void OnClick();
  qf::Routine Init();

 private:
  ShopManager* const shopManager;  // never null
  TimeManager* const timeManager;  // never null
  SaveManager* const saveManager;  // never null
  VaultManager& vault;
  void SaveDailyOfferClaimDay();
  int StoredDay() const;
  void ShowNoConnection();
  // Real time since start-up at which the shown day ends; infinity while none is shown.
  double dayEndsAt = std::numeric_limits<double>::infinity();
};
