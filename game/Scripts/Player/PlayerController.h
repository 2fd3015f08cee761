#pragma once
#include "Managers/Managers.h"
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Rigidbody2D;
class SpriteRenderer;
class Animator;
class Collider2D;
class ParticleSystem;
}  // namespace qf
class CameraMovement;
class PickUp;
class SkinPacket;
class GameManager;
class KeyElement;
class QuestManager;

// The player character of a run scene: tilt steering, wrap-around at the view edges, the worn
// skin, session effects, pickups, enemies, the hazard and the death sequence. Each mode derives
// from it and supplies its physics and boosts. One live instance, published in `instance`.
//
// Made by the mode scene's builder with the boot managers and the scene's quest manager; the
// builder hands it the run manager (made after it) before the scene wakes.
class PlayerController : public qf::Component {
 public:
  static PlayerController* instance;

  PlayerController(const BootManagers& managers, QuestManager& questManager)
      : managers(managers), questManager(questManager) {}

  // The mode scene's run manager; set by the builder before the scene wakes, never null after.
  GameManager* gameManager = nullptr;
  // The run screen's keys counter a picked-up key flies to; set by the run screens' builder
  // (none in a scene without them).
  qf::Ref<KeyElement> keyElement;

  qf::Ref<qf::Rigidbody2D> rb;
  qf::Ref<qf::SpriteRenderer> spriteRenderer;
  qf::Ref<qf::Animator> animator;
  qf::Ref<CameraMovement> cameraScript;
  float moveSpeed = 12.f;
  float jumpForce = 400.f;
  qf::Ref<qf::GameObject> leftCameraBound, rightCameraBound;
  qf::Ref<qf::Collider2D> feetCollider;
  qf::Ref<qf::GameObject> shieldObject;
  qf::Ref<qf::ParticleSystem> walkDustParticle, landDustParticle;
  bool playing = false;
  bool moving = false;
  bool canMove = true;
  bool invincible = false;
  bool gasInvincible = false;
  bool doubleCoins = false;
  bool magnet = false;
  qf::Event<> OnDoubleCoinsActivate;

  // The raw tilt that reads as level this run (set at the run's start when calibration is on).
  float tiltLevel = 0.f;

  bool DoubleCoins() const { return doubleCoins; }
  // The tilt the character steers with this frame: the input's tilt through the player's comfort
  // settings (sensitivity; the run's level under calibration). Every mode steers with it.
  float SteeringTilt() const;
  bool Magnet() const { return magnet; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void StartGame();
  void Respawn();
  virtual qf::Routine RespawnCoroutine() = 0;
  virtual void Movement() = 0;
  virtual void ActivateBooster() = 0;
  virtual void ActivatePickUp(PickUp& pickUp, qf::Vector2 pickUpPos) = 0;
  virtual qf::Routine Hit() = 0;
  virtual qf::Routine Die();
  void OnTriggerEnter2D(qf::Collider2D& other) override;
  void OnTriggerStay2D(qf::Collider2D& other) override;

  void ActivateSessionEffect(SessionEffect effect);
  void SetSkin(SkinPacket* skin);
  void CollectPickup(PickUp& pickUp);
  void PickupKey(qf::Vector2 pos);
  void PickupSeasonalToken(qf::Vector2 pos);
  void HandleOffScreen();

  // Width of the character's sprite, units (1 without a sprite).
  float SpriteWidth() const;

  // One frame of a running shield's countdown while it blinks out (each mode's shield calls it
  // below its own threshold): `blink` is the timer, a shown graphic is hidden once it passes
  // 0.4 s, a hidden one shown once it passes `hiddenFor`. Still for players who asked for no
  // flashing.
  void BlinkShield(float& blink, float dt, float hiddenFor);

  // Raised when the character kills a bee while invincible, and when a bee hits it.
  static inline qf::Event<PlayerController&> OnBeeKilled;
  static inline qf::Event<PlayerController&> OnBeeHit;

 protected:
  // Takes the character out of play where it stands: no steering, no gravity, no motion, the
  // body asleep and the feet passing through everything (a hit and death both start so).
  void FreezeBody();
  // Sets a timed effect's time left to `duration`; false when the effect already ran, which
  // then only had its time renewed.
  static bool StartTimedEffect(float& timeLeft, float duration) {
    const bool running = timeLeft > 0.f;
    timeLeft = duration;
    return !running;
  }

  qf::RoutineHandle dieRoutine;
  const BootManagers managers;
  QuestManager& questManager;

 private:
  qf::ListenerId skinListener = 0;
};
