#pragma once
#include <memory>

#include "Game Functionalities/Seasonal Events/SeasonalEventSO.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

// The seasonal events as a run sees them: the current event (none until the event schedule
// decides one) and the collection of its tokens.
class SeasonalEventsManager : public qf::Component {
 public:
  static SeasonalEventsManager* instance;

  // The event running for this player; nullptr when none.
  std::shared_ptr<const SeasonalEventSO> currentSeasonalEvent;
  const SeasonalEventSO* CurrentSeasonalEvent() const { return currentSeasonalEvent.get(); }

  // Raised with the world position of every token picked up.
  static inline qf::Event<qf::Vector2> OnPickupToken;

  // One token was picked up at tokenPos: adds it to the saved count and raises OnPickupToken.
  void CollectToken(qf::Vector2 tokenPos);
  int Tokens() const;

  void Awake() override;
  void OnDestroy() override;
};
