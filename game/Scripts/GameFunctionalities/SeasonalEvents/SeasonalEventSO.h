#pragma once
#include <string>
#include <vector>

#include "ScriptableObjects/CatalogueAsset.h"
#include "_Base/SerializableDate.h"
#include "_Base/SerializableReward.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

// One dated event: its look, its 29 regular tier rewards and the catalogue packet of tier 30.
// Shared, read-only data once authored: the date properties never write their corrections back,
// so every reader sees the same numbers the designer wrote.
class SeasonalEventSO {
 public:
  std::string id;
  qf::LocalizedString title;
  SerializableDate startDate;
  SerializableDate endDate;
  qf::LocalizedSprite titleSprite;
  // Art kit names (eventSprite a UI sprite, tokenSprite a world sprite), resolved when first
  // read so that building the event list never builds the art kit.
  std::string eventSpriteName;
  std::string tokenSpriteName;
  int participationCoinsReward = 500;
  std::vector<SerializableReward> regularRewards;  // element k is tier k + 1
  PacketRef mainReward;                            // tier 30

  std::string Title() const { return title.GetLocalizedString(); }
  // The first moment of the start day, respectively of the end day (the end day counts whole).
  DateTime StartDate() const { return startDate.Peek(); }
  DateTime EndDate() const { return endDate.Peek(); }
  // nullptr for an empty name.
  const qf::SpritePtr& EventSprite() const;
  const qf::SpritePtr& TokenSprite() const;

  // StartDate ≤ date and EndDate ≥ date, compared as calendar days: any time of the end day is
  // still inside the event.
  bool IsActiveInDate(DateTime date) const;
  // regularRewards[level] for a zero-based reward index; nullptr outside the array.
  const SerializableReward* GetRegularReward(int level) const;

 private:
  mutable qf::SpritePtr eventSprite, tokenSprite;
  mutable bool eventSpriteRead = false, tokenSpriteRead = false;
};
