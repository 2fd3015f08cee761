#pragma once
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

// Pickups, currencies, keys, tokens and the UI icons, each drawn centred in a square.
// Names: coin, coinDouble, coinBig, gem, key, token, tokenSnow, tokenPumpkin, tokenHeart,
// tokenFlower, smallBoost, bigBoost, jump, lowerLava, shield, crusher, magnet, booster,
// doubleCoins, and the icons settings, shop, wardrobe, quests, cards, chest, wheel, play, pause,
// close, check, lock, star, music, sound, home, trophy, gift, ad, arrowLeft, arrowRight, warning,
// plus, info.
class ItemArt {
 public:
  static const std::vector<std::string>& Names();
  static bool Has(const std::string& name);
  // `size` is the square's side in units; `unit` pixels per unit. Empty bitmap for unknown names.
  static qf::Bitmap Draw(const std::string& name, float size, float unit);
};
