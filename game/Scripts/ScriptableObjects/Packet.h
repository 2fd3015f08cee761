#pragma once
#include <string>

#include "_Base/GameTypes.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

// A catalogue entry that can be owned and worn: a character skin or an environment. Immutable
// shared data: the catalogue owns every packet and hands out pointers; equality is identity.
class Packet {
 public:
  virtual ~Packet() = default;

  // Identity within its packetType: the ownership bit and the stored worn id.
  int id = 0;
  qf::LocalizedString packetName;
  qf::LocalizedString packetDescription;
  qf::SpritePtr coverSprite;
  PacketType packetType = PacketType::player;
  int price = 0;
  Currency currency = Currency::coins;
  // Sold only through the dated offers; listed in the wardrobe only once owned.
  bool isTimeLimited = false;
  // Catalogue order, ascending.
  int sortingPriority = 0;

  std::string PacketName() const { return packetName.GetLocalizedString(); }
  std::string PacketDescription() const { return packetDescription.GetLocalizedString(); }
  int SortingPriority() const { return sortingPriority; }
};
