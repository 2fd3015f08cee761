#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Managers/Managers.h"
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Image;
}
class VaultManager;

// Coins and gems won outside a run fly from where the player tapped for them (claim, collect,
// sell, buy) to the topmost visible counter of their currency (CurrencyCounter), which then rolls
// up from the old balance to the new one. It watches the vault's balance notifications, so every
// reward told to the player takes the same flight; coins picked up in a run and balances that
// change without a tap in the last FlightWindow seconds (a loaded or adopted save) do not fly.
// Real time, ended by a tap (the counter then shows the balance at once), off under reduced
// motion. Lives in the boot scene over every popup, made with the vault it watches, which
// outlives it, and the context's links, through which a run's own pickups are told apart by the
// mode scene's run manager, when there is one (RunGoing).
class RewardFlight : public qf::Component {
 public:
  RewardFlight(VaultManager& vault, std::shared_ptr<const BootLinks> links)
      : vault(vault), links(std::move(links)) {}

  static constexpr int MaxIcons = 8;
  static constexpr float FlySeconds = 0.6f;
  static constexpr float Stagger = 0.06f;
  static constexpr float FlightWindow = 8.f;

  // The icons of the current flight, made on demand under this element.
  std::vector<qf::Ref<qf::Image>> icons;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Flies `amount` of `currency` (a rise of the balance to `balance`) from `from` (canvas units).
  void Fly(Currency currency, int amount, int balance, qf::Vector2 from);
  bool Flying() const { return flight.IsRunning(); }

 private:
  void OnBalance(Currency currency, int balance);
  bool PressedLately();
  qf::Routine Flight(Currency currency, int amount, int balance, qf::Vector2 from);
  void Land(Currency currency, int balance);

  VaultManager& vault;
  std::shared_ptr<const BootLinks> links;
  // Subscriptions, so that a vault gone first at the scene's end is left alone.
  qf::Event<int>::Subscription coinsListener, gemsListener;
  bool RunGoing() const;
  int coins = -1, gems = -1;
  qf::RoutineHandle flight;
  Currency flying = Currency::coins;
  int flyingBalance = 0;
  double lastPressAt = -1.0;
  uint64_t lastPresses = 0;
};
