/*
 * Maps the five reward types to their icons and to the balance each goes to, a currency or a
 * session effect. Goods take one of two paths: GrantDailyGoods credits them through the managers
 * in one step, while StoreDailyGoods writes the record and AnnounceDailyGoods tells the vault
 * later. The last two functions read the network clock, where DateTimeMinValue stands for no date.
 */
#include "UI/Daily/DailyGoods.h"

#include <chrono>
#include <limits>
#include <optional>
#include <string>

#include "Managers/SaveManager.h"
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
  // Reached only by a value outside the listed cases. The switch has no default, so a compiler
  // warning can point out a reward type added later.
  return unknownSprite;
}

void GrantDailyGoods(VaultManager& vault, ShopManager& shop, RewardType type, int ammount) {
  if (ammount <= 0) return;
  switch (type) {
    case RewardType::coins:
    case RewardType::gems:
      vault.AddCurrency(type == RewardType::coins ? Currency::coins : Currency::gems, ammount);
      return;
    case RewardType::booster:
    case RewardType::magnet:
    case RewardType::doubleCoins:
      shop.BuySessionEffect(type == RewardType::booster  ? SessionEffect::Booster
                            : type == RewardType::magnet ? SessionEffect::Magnet
                                                         : SessionEffect::DoubleCoins,
                            0, ammount);
      return;
  }
}

namespace {
// The balance a reward type goes to; false for a value outside the five.
bool Target(RewardType type, std::optional<Currency>& currency,
            std::optional<SessionEffect>& effect) {
  // Sets one of the two outputs and leaves the other alone, so callers pass both empty and then
  // test which one was filled.
  switch (type) {
    case RewardType::coins:
      currency = Currency::coins;
      return true;
    case RewardType::gems:
      currency = Currency::gems;
      return true;
    case RewardType::booster:
      effect = SessionEffect::Booster;
      return true;
    case RewardType::magnet:
      effect = SessionEffect::Magnet;
      return true;
    case RewardType::doubleCoins:
      effect = SessionEffect::DoubleCoins;
      return true;
  }
  return false;
}
}  // namespace

void StoreDailyGoods(SaveManager& save, RewardType type, int ammount) {
  std::optional<Currency> currency;
  std::optional<SessionEffect> effect;
  // An unknown type ends here too, which is why the else branch below can read the effect without
  // a test.
  if (ammount <= 0 || !Target(type, currency, effect)) return;
  if (currency)
    save.AddCurrency(*currency, ammount);
  else
    save.AddSessionEffect(*effect, ammount);
}

void AnnounceDailyGoods(VaultManager& vault, RewardType type) {
  std::optional<Currency> currency;
  std::optional<SessionEffect> effect;
  if (!Target(type, currency, effect)) return;
  if (currency)
    vault.AnnounceCurrency(*currency);
  else
    vault.AnnounceSessionEffect(*effect);
}

// The match is exact, capitals included: "doubleCoins" is found and "doublecoins" is not. `out`
// keeps its old value when nothing matches.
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
  // At 22:30 the floor gives today's 00:00 and the added day the coming midnight, 5400 seconds
  // away. At exactly 00:00 a full 86400 seconds remain, so the result never lies in the past.
  const DateTime midnight = date::floor<date::days>(tm.currentDateTime) + date::days{1};
  return qf::Time::RealtimeSinceStartup() +
         std::chrono::duration<double>(midnight - tm.currentDateTime).count();
}
