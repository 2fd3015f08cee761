#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

class QuestManager;
class SeasonalEventsManager;

enum class PickUpType {
  smallBoost = 0,
  bigBoost = 1,
  jump = 2,
  lowerLava = 3,
  shield = 4,
  crusher = 5,
  coin = 6,
  key = 7,
  seasonalToken = 8
};

// The sound played on collection is the value's name.
enum class PickUpSound {
  booster = 0,
  coin = 1,
  gem = 2,
  jumpboost = 3,
  lavalow = 4,
  shield = 5,
  key = 6
};

const char* PickUpTypeName(PickUpType type);
const char* PickUpSoundName(PickUpSound sound);

// Something lying in the level for the character to collect: a power-up, a coin, a key or a
// seasonal token. Tagged "PickUp" (or "Coin" for coins) with a trigger collider. Once consumed it
// is invisible and without collider; the object stays until its level piece is trashed. Made by
// the mode scene's templates with the seasonal events manager (the token's look) and the scene's
// quest manager (the boost quests).
class PickUp : public qf::Component {
 public:
  PickUp(SeasonalEventsManager& events, QuestManager& questManager)
      : events(events), questManager(questManager) {}

  qf::Prefab collectEffect;
  PickUpType pickUpType = PickUpType::coin;
  PickUpSound sound = PickUpSound::coin;
  // Boost speed, jump factor, hazard speed factor or a coin's push force, by type.
  float strength = 0.f;
  // Effect time in seconds, or a coin's worth in coins (truncated).
  float duration = 0.f;
  qf::Ref<qf::GameObject> effect;

  bool IsConsumed() const { return consumed; }
  // Called by the player after applying the pickup; a second call does nothing.
  void Consume();

  void Start() override;

  // Raised by every Consume that takes effect (measurement and tests).
  static inline qf::Event<PickUp&> OnPickUpConsumed;

 private:
  SeasonalEventsManager& events;
  QuestManager& questManager;
  bool consumed = false;
};
