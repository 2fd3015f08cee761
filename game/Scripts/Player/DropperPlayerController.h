#pragma once
#include "Environment/Dropper/IPlatformWalker.h"
#include "Player/IFeetCollisionListener.h"
#include "Player/PlayerController.h"
#include "_Base/GameTypes.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Physics2D.h"

// The player of the downward mode: walks on wide platforms under plain gravity and drops
// through their holes; falling through two or more holes in a row pays coins. Runs the crusher,
// the shield and the lower-lava effect; the Booster session effect is a 7 s crusher.
class DropperPlayerController : public PlayerController,
                                public IFeetCollisionListener,
                                public IPlatformWalker {
 public:
  using PlayerController::PlayerController;
  qf::Prefab lavaLowerEffectAnimationPrefab;
  qf::Prefab crusherEffectParticlePrefab;
  qf::LayerMask platformsLayerMask = qf::LayerMask::All();
  bool falling = false;
  int platformsSkippedInRow = 1;
  float shieldEffectDuration = 0.f;
  float lavaHigherEffectDuration = 0.f;
  float crusherEffectDuration = 0.f;

  Direction CurrentMovementDirection() const override;
  float WalkerX() const override;

  void Update() override;
  qf::Routine RespawnCoroutine() override;
  void Movement() override;
  void ActivateBooster() override;
  void ActivatePickUp(PickUp& pickUp, qf::Vector2 pickUpPos) override;
  qf::Routine Hit() override;
  void OnFeetCollisionEnter(qf::Collision2D& collision) override;
  void OnFeetTriggerEnter(qf::Collider2D& other) override;

  qf::Routine ActivateShieldBoost(float duration, bool showShieldGraphic);
  qf::Routine ActivateCrusherBoost(float duration);
  qf::Routine ActivateLowerLavaBoost(float duration, float speed);
  void PickupCoin(int coinsWorth);
  void OnPlatformSkip(qf::GameObject* hole);

  // Raised for every hole passed while in play, with HolesInRow() after it (measurement).
  static inline qf::Event<int> OnHolePassed;

  // What the downward probe from the feet hits within 1 unit on the platforms' layers.
  qf::RaycastHit2D ProbeDown() const;
  // Holes passed since the last landing (or since the start), for measurement: unlike
  // platformsSkippedInRow it starts at 0.
  int HolesInRow() const { return holesInRow; }

 private:
  bool shieldRunning = false;
  int holesInRow = 0;
};
