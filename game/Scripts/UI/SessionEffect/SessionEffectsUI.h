#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class GameManager;
class SessionEffectElementUI;

// The bar of the three session effects for the first ShowTime seconds (game time) of each run,
// or until the character dies if that comes first. Made with the run manager of its scene, which
// it listens to from creation.
class SessionEffectsUI : public qf::Component {
 public:
  explicit SessionEffectsUI(GameManager& run) : run(run) {}

  static constexpr float ShowTime = 5.f;

  // Set by the scene builder.
  qf::Ref<qf::GameObject> sessionEffectsUI;  // the bar
  qf::Ref<SessionEffectElementUI> boostElement, magnetElement, doubleCoinsElement;

  void Show();
  void Hide();

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  qf::Routine HideAfterShowTime();
  qf::RoutineHandle hiding;
  GameManager& run;
  // Subscriptions, so that a run manager gone first at the scene's end is left alone.
  qf::Event<>::Subscription startListener, deathListener;
};
