#include "UI/Daily/DailyGoods.h"

#include <chrono>
#include <limits>
#include <string>

#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "engine/core/Time.h"

const qf::SpritePtr& DailyIcons::For(RewardType type) const {
  switch (type) {
    case RewardType::coins:
      return coinsSprite;
    case RewardType::gems:
      return gemsSprite;
    case RewardType::booster:
      return boosterSprite;
    case RewardType::magnet:
      return magnetSprite;
    case RewardType::doubleCoins:
      return doubleCoinsSprite;
  }
  return unknownSprite;
}

void GrantDailyGoods(RewardType type, int ammount) {
  if (ammount <= 0) return;
  switch (type) {
    case RewardType::coins:
    case RewardType::gems:
      if (VaultManager* vault = VaultManager::instance)
        vault->AddCurrency(type == RewardType::coins ? Currency::coins : Currency::gems, ammount);
      return;
    case RewardType::booster:
    case RewardType::magnet:
    case RewardType::doubleCoins:
      if (ShopManager* shop = ShopManager::instance) {
        const SessionEffect effect = type == RewardType::booster  ? SessionEffect::Booster
                                     : type == RewardType::magnet ? SessionEffect::Magnet
                                                                  : SessionEffect::DoubleCoins;
        shop->BuySessionEffect(effect, 0, ammount);
      }
      return;
  }
}

bool RewardTypeFromName(const std::string& name, RewardType& out) {
  static const std::pair<const char*, RewardType> names[] = {
      {"coins", RewardType::coins},
      {"gems", RewardType::gems},
      {"booster", RewardType::booster},
      {"magnet", RewardType::magnet},
      {"doubleCoins", RewardType::doubleCoins}};
  for (const auto& [word, type] : names)
    if (name == word) {
      out = type;
      return true;
    }
  return false;
}

bool NetworkDateLoaded(const TimeManager* tm) {
  return tm && tm->loadedDateTime != DateTimeMinValue;
}

double DayEndsAt(const TimeManager& tm) {
  if (tm.currentDateTime == DateTimeMinValue) return std::numeric_limits<double>::infinity();
  const DateTime midnight = date::floor<date::days>(tm.currentDateTime) + date::days{1};
  return qf::Time::RealtimeSinceStartup() +
         std::chrono::duration<double>(midnight - tm.currentDateTime).count();
}
