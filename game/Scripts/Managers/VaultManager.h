#pragma once

#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SaveManager;

// The front through which gameplay and screens change currencies and session-effect counts.
// Balances live only in the save record (SaveManager does the storing and saving); the vault adds
// change notifications and the run's session coins. One per app, published in `instance` from
// Awake; made with the save manager, which outlives it. Main thread only.
//
// Every notification is raised after the record has changed (and saved, where SaveManager's rule
// says so), so a listener that reads the balance back sees the new value. Screens add their
// listeners when shown and remove them when hidden or destroyed.
class VaultManager : public qf::Component {
 public:
  static VaultManager* instance;

  explicit VaultManager(SaveManager& save) : save(save) {}

  qf::Event<int> OnGemsUpdate;                          // new gem balance
  qf::Event<int> OnCoinsUpdate;                         // new coin balance
  qf::Event<int> OnSessionCoinsUpdate;                  // new session-coin total
  qf::Event<SessionEffect, int> OnSessionEffectUpdate;  // effect and its new count

  bool inSession = false;
  int sessionCoins = 0;

  // Coins credited since the current run started; after the run, its final total until the next
  // run starts.
  int SessionCoins() const { return sessionCoins; }

  int GetCurrency(Currency currency) const;               // -1 for an unlisted value
  int GetSessionEffectCount(SessionEffect effect) const;  // -1 for an unlisted value
  // Credits (a negative amount debits without a check); while a run collects, every coin amount
  // also counts toward the session coins. Returns the new balance (-1 for an unlisted value).
  int AddCurrency(Currency currency, int ammount);
  // AddCurrency for a credit that a popup tells later (a reward stored before the popup shows
  // it): the record and the session coins change as with AddCurrency, but OnCoinsUpdate and
  // OnGemsUpdate wait for TellCurrency, so balances on screen rise when the player collects.
  int AddCurrencyUntold(Currency currency, int ammount);
  // Raises the balance notification of `currency` with the balance as it is now.
  void TellCurrency(Currency currency);
  // Debits only a covered amount; true when it did. Session coins are not touched.
  bool SubtractCurrency(Currency currency, int ammount);
  void AddSessionEffect(SessionEffect effect, int ammount);
  bool SubtractSessionEffect(SessionEffect effect, int ammount);

  // Raise the change notification with the balance the record holds now, for a change that was
  // stored without one (a prize kept in the record when it was won and shown later).
  void AnnounceCurrency(Currency currency);
  void AnnounceSessionEffect(SessionEffect effect);

  void StartCollectingSessionCoins();  // when a run starts: count from 0
  void EndCollectingSessionCoins();    // when the run's summary begins; the total stays readable

  // For designer-bound developer controls only.
  void DebugAddCoins(int ammount);
  void DebugAddGems(int ammount);

  void Awake() override;
  void OnDestroy() override;

 private:
  SaveManager& save;
  void CountSessionCoins(Currency currency, int ammount);
};
