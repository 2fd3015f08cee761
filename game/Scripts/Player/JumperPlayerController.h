#pragma once
#include "Player/IFeetCollisionListener.h"
#include "Player/PlayerController.h"
#include "engine/core/Prefab.h"

// The player of the upward mode. It never jumps on command: it bounces whenever its feet land
// flat on a platform while falling, so the player only steers. It runs the flight boosts, the
// jump boost, the lower-lava effect and the shield, and is pushed upward by coins.
//
// Forces: a bounce or coin push is a continuous force acting over the next physics step;
// forceWaitingToBeAdded (reset at the start of each step) makes several requests within one step
// add up to the largest single request.
class JumperPlayerController : public PlayerController, public IFeetCollisionListener {
 public:
  using PlayerController::PlayerController;
  qf::Prefab smallBoostParticlePrefab, bigBoostParticlePrefab, headstartParticlePrefab;
  qf::Prefab jumpEffectParticlePrefab;
  qf::Prefab lavaLowerEffectAnimationPrefab;
  bool hasPeaked = false;
  float jumpFactor = 1.f;
  bool canJump = true;
  float jumpEffectDuration = 0.f;
  float lavaLowerEffectDuration = 0.f;
  float shieldEffectDuration = 0.f;
  float forceWaitingToBeAdded = 0.f;
  float currentBoostStrength = 0.f;
  float currentBoostDuration = 0.f;
  qf::Ref<qf::ParticleSystem> currentBoostParticle;
  bool currentBoostInEndPhase = false;

  void Update() override;
  void FixedUpdate() override;
  void StartGame() override;
  qf::Routine RespawnCoroutine() override;
  void Movement() override;
  void ActivateBooster() override;
  void ActivatePickUp(PickUp& pickUp, qf::Vector2 pickUpPos) override;
  qf::Routine Hit() override;
  void OnFeetCollisionEnter(qf::Collision2D& collision) override;
  void OnFeetTriggerEnter(qf::Collider2D&) override {}

  void Jump();
  void EnableJump() { canJump = true; }
  void ActivateBoost(float strength, float duration, const qf::Prefab& particlePrefab);
  qf::Routine ActivateJumpBoost(float duration, float strength);
  qf::Routine ActivateLowerLavaBoost(float duration, float speed);
  qf::Routine ActivateShieldBoost(float duration);
  void PickupCoin(int coinsWorth, float jumpStrength);

  // Vertical speeds up to this count as "not rising" when landing.
  static constexpr float LandingSpeedTolerance = 1e-3f;

  // True when every contact point lies at the first one's height (a collision without points
  // passes).
  static bool IsFlatLanding(const qf::Collision2D& collision);

 private:
  qf::Routine EnableJumpAfter(float seconds);
  void RetireBoostParticle();
  bool shieldRunning = false;  // the shield's countdown routine runs
};
