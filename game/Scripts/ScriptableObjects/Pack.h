#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ScriptableObjects/Packet.h"
#include "_Base/GameTypes.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

// A bundle of packets with two bonus rewards, shown as the shop's featured pack or as the
// special offer after a run. Immutable shared catalogue data; equality is identity. The first
// packet decides whether the pack counts as owned for the special offer, so the catalogue
// refuses a pack without packets.
class Pack {
 public:
  qf::LocalizedString packName;
  qf::LocalizedString packDesc;
  qf::SpritePtr packCover;
  std::vector<std::shared_ptr<Packet>> packets;
  RewardType additional1 = RewardType::coins;
  int ammount1 = 0;
  RewardType additional2 = RewardType::coins;
  int ammount2 = 0;
  // What buying the whole pack costs: every packet and both bonuses, paid once.
  int price = 0;
  Currency currency = Currency::coins;

  std::string PackName() const { return packName.GetLocalizedString(); }
  std::string PackDesc() const { return packDesc.GetLocalizedString(); }
};
