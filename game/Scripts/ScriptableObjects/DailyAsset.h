#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ScriptableObjects/DailyOfferOption.h"
#include "UI/Daily/DailyReward.h"
#include "_Base/GameTypes.h"

// The designer data of the daily features (assets/daily.json): the daily reward's cycle, the two
// daily offers (seven bundles each, Sunday first), and the fortune wheel's segments and the curve
// its spin follows.
struct DailyAsset {
  struct WheelOption {
    int id = 0;  // equals its position and its segment, 45° apart
    int weight = 0;
    RewardType reward = RewardType::coins;
    std::string sprite;  // the picture's name: coins, gems, booster, magnet or doubleCoins
    int ammount = 0;
  };

  std::vector<DailyRewardOption> dailyRewardOptions;  // at least 7, amounts > 0
  std::vector<DailyOfferOption> dailyOffers[2];       // 7 each; amounts, prices > 0
  std::vector<WheelOption> wheelOptions;              // 8; weights >= 0, sum > 0
  // Keys (time, value) of the spin's eased progress over 0..1: times rising from 0 to 1, the
  // first value 0 and the last 1.
  std::vector<std::pair<float, float>> spinCurve;

  // The curve's value at t (clamped into 0..1), linear between keys.
  float SpinProgress(float t) const;

  // On any fault returns false with a one-line reason and leaves `out` untouched. Load's reason
  // starts with the path.
  static bool Parse(const std::string& jsonText, DailyAsset& out, std::string& error);
  static bool Load(const std::string& path, DailyAsset& out, std::string& error);
  static std::string DefaultPath();
  // The default asset, loaded once; throws AssetError when it cannot be read or checked (the app
  // checks it before starting).
  static const DailyAsset& Default();
  // Reads the default asset again in place; on a fault keeps what it held.
  static bool ReloadDefault(std::string& error);
};
