#pragma once
#include <string>

#include "_Base/GameTypes.h"
#include "engine/render/Sprite.h"

// The icons the daily components show, one per reward type, and the one shown while the network
// date is unknown.
struct DailyIcons {
  qf::SpritePtr unknownSprite, coinsSprite, gemsSprite, boosterSprite, magnetSprite,
      doubleCoinsSprite;

  const qf::SpritePtr& For(RewardType type) const;
};

class SaveManager;
class ShopManager;
class VaultManager;

// Credits `ammount` of `type`: coins and gems to the vault, session effects through the shop
// manager at price 0. Nothing when the amount is not positive.
void GrantDailyGoods(VaultManager& vault, ShopManager& shop, RewardType type, int ammount);
// The same goods written into the record only (the save manager, which saves as its operations
// say), with none of the vault's notifications: for a prize kept when it is won and shown later.
// AnnounceDailyGoods raises the vault's notifications when the prize is shown.
void StoreDailyGoods(SaveManager& save, RewardType type, int ammount);
void AnnounceDailyGoods(VaultManager& vault, RewardType type);

// The reward types the designer data may name, by their authored word ("coins", "gems", "booster",
// "magnet", "doubleCoins"); false for any other word.
bool RewardTypeFromName(const std::string& name, RewardType& out);

namespace qf {
class Component;
}
class TimeManager;

// The day of the year as it is now: a known network clock is advanced to this moment (the update
// runs on `owner` and ends at once); -1 while the network date is unknown or there is no manager.
int CurrentYearDayNow(qf::Component& owner, TimeManager* tm);

// Whether the network clock has a date a screen can show: it answered once (the screen's own
// update then advances it). Screens showing the no-connection look wait for this instead of
// asking the clock again; the clock's own retries make it come true.
bool NetworkDateLoaded(const TimeManager* tm);

// The real time since start-up at which the day of the clock's currentDateTime ends (its next
// local midnight); read it right after an update. Infinity while the date is unknown.
double DayEndsAt(const TimeManager& tm);
