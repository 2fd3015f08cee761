#pragma once
#include <string>

#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

// The four rarities, in the order every chance map is walked when rolling.
enum class CardRarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
constexpr int CardRarityCount = 4;

// One card of the collection. `id` is the card's bit in the save's card set, so ids are distinct
// and within 0..31 (the cards asset checks both).
struct CardSO {
  int id = 0;
  qf::SpritePtr icon;
  qf::LocalizedString cardName;
  qf::LocalizedString cardDesc;
  CardRarity rarity = CardRarity::Common;

  int Id() const { return id; }
  const qf::SpritePtr& Icon() const { return icon; }
  std::string CardName() const { return cardName.GetLocalizedString(); }
  std::string CardDesc() const { return cardDesc.GetLocalizedString(); }
  CardRarity Rarity() const { return rarity; }
};
