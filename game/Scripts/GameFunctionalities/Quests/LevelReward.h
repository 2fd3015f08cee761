#pragma once
#include <string>
#include <utility>

#include "_Base/GameTypes.h"
#include "engine/render/Sprite.h"

// What reaching a quest level pays. The amount grows by `extraCurrency` with each pass through
// the quest line.
struct LevelReward {
  std::string sprite;  // an image of the art kit's UI sprites
  Currency currency = Currency::coins;
  int baseCurrency = 0;
  int extraCurrency = 0;

  qf::SpritePtr Sprite() const;
  // (amount, currency) paid on reaching `level`; levels 2..L+1 pay the base amount, each later
  // line one more `extraCurrency`. Wraps like every balance instead of overflowing.
  std::pair<int, Currency> GetReward(int level, int levelsPerQuestline) const;
};
