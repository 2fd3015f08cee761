#pragma once
#include "_Base/GameTypes.h"

// One day's daily offer: `ammount` of a reward for `price` coins, or gems when boughtWithGems.
struct DailyOfferOption {
  RewardType rewardType = RewardType::coins;
  int ammount = 0;
  int price = 0;
  bool boughtWithGems = false;
  int discountPercentage = 0;  // shown only
};
