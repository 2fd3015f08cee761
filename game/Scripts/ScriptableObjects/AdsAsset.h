#pragma once
#include <string>

// The ads' authored values (assets/ads.json): how often a restart after a death tries the
// interstitial, what the coins ad pays, and the game's own ad units of each platform.
struct AdsAsset {
  struct Units {
    std::string interstitial, respawn, coins, wheel;
  };

  float adChance = 0.f;  // 0..1
  int adCoinReward = 0;  // > 0
  Units android, iOS;    // every id non-empty

  // On any fault returns false with a one-line reason and leaves `out` untouched. Load's reason
  // starts with the path.
  static bool Parse(const std::string& jsonText, AdsAsset& out, std::string& error);
  static bool Load(const std::string& path, AdsAsset& out, std::string& error);
  static std::string DefaultPath();
  // The default asset, loaded once. Throws AssetError when it cannot be read or checked; the app
  // checks it before starting (CheckShippedAssets), so a player never meets that.
  static const AdsAsset& Default();
  // Reads the default asset again into the object Default() answers (the designers' reload).
  // On a fault keeps what it held and answers false with the reason.
  static bool ReloadDefault(std::string& error);
};
