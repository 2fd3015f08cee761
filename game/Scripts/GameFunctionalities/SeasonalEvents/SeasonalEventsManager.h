#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFunctionalities/SeasonalEvents/SeasonalEventSO.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

class SaveManager;
class TimeManager;
class VaultManager;

// The dated events: which one runs for this player, its tokens and its tiers. One per app,
// published in `instance`. The state lives in the save record; every tier change and every
// token is written to the preference store at once, and a tier change also reaches the disk.
//
// Start-up (its first frame on): waits for the boot to report Initializer::Initialized, then
// decides the current event once from today's date (network clock, device clock while the
// network time is unknown):
//  - no stored id: the first event in `seasonalEvents` that is active today and not ended starts;
//  - a stored id whose event is active today, or whose start lies after today (a clock set back,
//    a time-zone shift), stays current: an event is closed only once today is after its end day;
//  - a stored id whose end day is over, or that no event has (a removed event, a damaged cloud
//    copy), is closed: id cleared and added to the ended set and, for a known event, its
//    participation coins credited, all in one write on disk; then the finished popup tells the
//    coins (known events only) and the next startable event starts.
// Then PreviousSeasonalEvent is chosen and Initialized is set.
//
// Made with the save, vault and time managers, which outlive it.
class SeasonalEventsManager : public qf::Component {
 public:
  static SeasonalEventsManager* instance;

  SeasonalEventsManager(SaveManager& saveManager, VaultManager& vault, TimeManager& time)
      : saveManager(saveManager), vault(vault), time(time) {}
  // The start-up decision has been made once in this process. Never cleared.
  static bool Initialized() { return initialized; }
  // This manager has made its start-up decision. Initialized alone outlives an app reload, when
  // a new manager is still to decide; readers that need this manager's choice wait for this.
  bool Decided() const { return decided; }

  int skipTierPricePerMissingToken = 5;
  // All events the game knows; the earlier of two overlapping events wins.
  std::vector<std::shared_ptr<const SeasonalEventSO>> seasonalEvents;

  static inline qf::Event<qf::Vector2> OnPickupToken;  // world position of a collected token
  static inline qf::Event<int> OnUpdateTokens;         // tokens now held towards the next tier
  static inline qf::Event<int> OnUpdateLevel;          // the tier level just reached

  // Seams for tests; by default the boot's Initializer::Initialized and the time manager's
  // CurrentDateOrLocalDate.
  std::function<bool()> bootFinished;
  std::function<DateTime()> today;

  std::shared_ptr<const SeasonalEventSO> currentSeasonalEvent;
  std::shared_ptr<const SeasonalEventSO> previousSeasonalEvent;
  const SeasonalEventSO* CurrentSeasonalEvent() const { return currentSeasonalEvent.get(); }
  const SeasonalEventSO* PreviousSeasonalEvent() const { return previousSeasonalEvent.get(); }

  int Tokens() const;
  int Level() const;
  int TokensForNextLevel() const { return GetTokensForLevel(qf::Mathf::SaturatingAdd(Level(), 1)); }
  // 5 up to tier 3, 10 for tiers 4..13, 15 for 14..21, 20 from 22 on.
  static int GetTokensForLevel(int level);

  void TryStartNewSeasonalEvent(DateTime currentDate);
  void CalculatePreviousSeasonalEvent(DateTime currentDate);
  std::shared_ptr<const SeasonalEventSO> GetSeasonalEventWithId(const std::string& id) const;
  void ResetTokens();
  void ResetLevel();
  // One token picked up in a run at tokenPos: AddTokens(1), then OnPickupToken.
  void CollectToken(qf::Vector2 tokenPos);
  // Adds tokens; at most one tier per call, and tokens beyond its need are not carried over.
  // Raises OnUpdateLevel (when a tier is reached), then OnUpdateTokens. A non-positive amount
  // changes nothing.
  void AddTokens(int ammount);
  int GetSkipTierPrice() const;
  // Completes exactly one tier. Paying is the caller's business.
  void SkipTier();

  // Claims a reached tier's reward (index 0..29) and pays it only when the claim is new:
  // regular rewards × multiplier, index 29 unlocks the main packet. False when nothing was paid
  // (no current event, index not reached, already claimed, outside 0..29).
  bool CollectReward(int index, int multiplier);

  // Takes a new event list while the app runs (the designers' reload). The current and the
  // previous event follow their ids into it; one the new list lacks stays as it was. Nothing is
  // decided again: dates changed by the reload count from the next start-up on.
  void ReplaceEvents(std::vector<std::shared_ptr<const SeasonalEventSO>> events);

  // The start-up routine (public for tests); started on the first frame.
  qf::Routine StartUp();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  SaveManager& saveManager;
  VaultManager& vault;
  TimeManager& time;
  DateTime Today() const;
  void CloseStoredEvent(const std::string& id, const std::shared_ptr<const SeasonalEventSO>& ev);
  static inline bool initialized = false;
  bool decided = false;
};
