#pragma once
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace qf {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace qf
class PlayerController;
class SaveManager;
class VaultManager;

// One session effect on the bar at the start of a run: the owned count when the player has some,
// else the coin price when the coins are more than the price (exactly the price is not enough for
// the bar, though the shop sells at it). One tap uses one from stock or buys one and starts the
// effect for this run.
//
// Taps act once: from the first tap that uses or buys, and while the element fades out, further
// taps do nothing, so a double tap never buys twice.
//
// Made with the boot scene's save and vault, which outlive it, and the player of its own scene,
// who starts the effects.
class SessionEffectElementUI : public qf::Component {
 public:
  SessionEffectElementUI(SaveManager& save, VaultManager& vault, PlayerController& player)
      : save(save), vault(vault), player(player) {}

  static constexpr float FadeTime = 0.2f;

  // Set by the scene builder.
  qf::Ref<qf::Text> price_Text, ammount_Text;
  qf::Ref<qf::GameObject> priceIndicator, ammountIndicator;
  SessionEffect effect = SessionEffect::Booster;
  int price = 0;    // coins
  int ammount = 0;  // owned count when the bar opened

  // The coin price of an effect on the bar (0 for an unlisted value).
  static int PriceOf(SessionEffect effect);

  // Fills the element for `effect` and shows or deactivates it; listens to the coin balance.
  void Init(SessionEffect effect);
  // Hides the offer once the coins fall below the price (nothing owned).
  void UpdateVisibility(int coinsAmmount);
  // Nothing if already inactive; at once, or fading out over FadeTime of game time.
  void Hide(bool withAnim);
  void OnClick();

  // Taps are taken (the element is showing, not fading, and has not acted yet).
  bool TakesTaps() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void StopListening();
  SaveManager& save;
  VaultManager& vault;
  PlayerController& player;
  qf::Ref<qf::CanvasGroup> group;
  // A subscription, so that a vault gone first at the app's end is left alone.
  qf::Event<int>::Subscription coinsListener;
  bool acted = false;
  bool hiding = false;
};
