/*
 * Drives the upward mode's character through bounces, boosts and timed effects. Each frame, Update
 * lets the base class steer and wrap the character, then uses the vertical speed to pick
 * animations, end boosts and rebuild `invincible`. Feet contacts lead to Jump, while pickups
 * arrive in ActivatePickUp, which starts a boost, a routine or a coin push. Jump and PickupCoin
 * share forceWaitingToBeAdded, so their pushes don't stack within a physics step. The timed
 * routines count down member fields, which lets a repeat pickup renew an effect already running.
 */
#include "Player/JumperPlayerController.h"

#include "Environment/BrokenPlatform.h"
#include "Environment/PickUp.h"
#include "Environment/SwitchingPlatform.h"
#include "Managers/AudioManager.h"
#include "Managers/ComfortSettings.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/VaultManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

void JumperPlayerController::FixedUpdate() { forceWaitingToBeAdded = 0.f; }

void JumperPlayerController::Update() {
  PlayerController::Update();
  Rigidbody2D* body = rb.Get();
  // A resting body would fall asleep and stop meeting the rising gas; only the hit and death
  // routines put the character to sleep on purpose.
  if (body && playing && body->IsSleeping()) body->WakeUp();
  float vy = body ? body->Velocity().y : 0.f;

  if (auto* a = animator.Get()) a->SetBool("floating", vy > 0.5f);
  // Fires once per descent: hasPeaked blocks repeats until the character rises again. An unused
  // jump trigger is cleared first so it can't play after the peak.
  if (playing && !hasPeaked && vy < 0.f) {
    if (auto* a = animator.Get()) {
      a->ResetTrigger("jump");
      a->SetTrigger("peak");
    }
    hasPeaked = true;
  }
  if (vy > 0.f) hasPeaked = false;

  if (currentBoostDuration > 0.f) {
    currentBoostDuration -= Time::DeltaTime();
    // A hit or death cuts the boost short too, since both clear `playing`. Running out only opens
    // the end phase: the character may still coast upward, so the trail and the invincibility last
    // until it falls faster than 0.05 units/s.
    if (currentBoostDuration <= 0.f || !playing) {
      if (body) body->SetGravityScale(1.f);
      currentBoostDuration = 0.f;
      currentBoostInEndPhase = true;
    }
  } else if (currentBoostInEndPhase && vy < -0.05f) {
    RetireBoostParticle();
    currentBoostStrength = 0.f;
    currentBoostDuration = 0.f;
    currentBoostInEndPhase = false;
  }

  // Rebuilt every frame, so a value set elsewhere lasts only until the next Update.
  // OnTriggerEnter2D reads it to choose between killing a bee and being hit.
  invincible = currentBoostInEndPhase || currentBoostDuration > 0.f || shieldEffectDuration > 0.f;
}

void JumperPlayerController::Movement() {
  if (!canMove || Time::TimeScale() == 0.f) return;
  float a = SteeringTilt();
  if (!playing) {
    // This dead zone affects only the animation and the dust. The velocity below follows any tilt:
    // with moveSpeed 12, a tilt of 0.05 still drifts at 0.6 units/s while the character looks
    // idle.
    if (std::fabs(a) > 0.07f) {
      if (auto* an = animator.Get()) an->SetBool("running", true);
      if (!moving) {
        if (auto* d = walkDustParticle.Get()) d->Play();
        moving = true;
      }
    } else {
      if (auto* an = animator.Get()) an->SetBool("running", false);
      if (auto* d = walkDustParticle.Get()) d->Stop();
      moving = false;
    }
  }
  if (auto* body = rb.Get()) body->SetVelocity({a * moveSpeed, body->Velocity().y});
}

Routine JumperPlayerController::EnableJumpAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  EnableJump();
}

void JumperPlayerController::Jump() {
  canJump = false;
  // The lock lasts about one frame, so further contacts from the same landing can't bounce again.
  StartRoutine(EnableJumpAfter(Time::DeltaTime()));
  float target = jumpForce * jumpFactor;
  if (forceWaitingToBeAdded < target) {
    if (auto* body = rb.Get()) {
      // Clearing the fall speed gives each bounce the same height whatever the drop. Only the
      // shortfall is added: if a coin already asked for 150 in this step and the target is 400,
      // 250 more is applied.
      body->SetVelocity({body->Velocity().x, 0.f});
      body->AddForce({0.f, target - forceWaitingToBeAdded});
    }
    forceWaitingToBeAdded = target;
    AudioManager::PlaySound("jump");
    if (auto* a = animator.Get()) a->SetTrigger("jump");
  }
}

bool JumperPlayerController::IsFlatLanding(const Collision2D& collision) {
  if (collision.contacts.empty()) return true;
  float y0 = collision.contacts.front().point.y;
  // Heights are compared exactly, so even a slight difference, as on a tilted contact, rejects the
  // landing.
  for (const auto& c : collision.contacts)
    if (c.point.y != y0) return false;
  return true;
}

void JumperPlayerController::OnFeetCollisionEnter(Collision2D& collision) {
  if (!playing) return;
  if (collision.gameObject && collision.gameObject->CompareTag("Lava")) return;
  Rigidbody2D* body = rb.Get();
  // The solver leaves a body that has just landed with a vertical speed of a few millionths
  // either way; that counts as resting, not as rising.
  if (body && body->Velocity().y > LandingSpeedTolerance) return;
  if (!canJump) return;
  if (!IsFlatLanding(collision)) return;
  if (auto* d = landDustParticle.Get()) d->Play();
  Jump();
  // Reached only after a bounce. A second platform touched at the same moment fails the canJump
  // test above and neither breaks nor switches.
  GameObject* platform = collision.gameObject;
  if (!platform) return;
  if (auto* broken = platform->GetComponent<BrokenPlatform>()) broken->Break();
  if (auto* sw = platform->GetComponent<SwitchingPlatform>()) sw->SwitchAll();
}

void JumperPlayerController::StartGame() {
  PlayerController::StartGame();
  // The first jump has to be made here: contacts made before the run were ignored because
  // `playing` was false, and a character already standing gets no new enter event.
  Jump();
  // Movement handles the dust only before the run, so dust still playing now would not be stopped
  // there.
  if (auto* d = walkDustParticle.Get()) d->Stop();
}

void JumperPlayerController::RetireBoostParticle() {
  if (auto* p = currentBoostParticle.Get()) {
    p->Stop();
    // The one-second delay lets particles already emitted fade out.
    Destroy(p->gameObject(), 1.f);
  }
  currentBoostParticle.Reset();
}

void JumperPlayerController::ActivateBoost(float strength, float duration,
                                           const Prefab& particlePrefab) {
  // A boost that is no stronger than the running one can only lengthen it, with its time scaled by
  // strength. With 1 s left at 8.5, a pickup of strength 6 for 2 s adds 6 * 2 / 8.5, about 1.4 s.
  // A pickup whose duration isn't above the time left adds nothing. During the end phase any boost
  // starts afresh.
  if (currentBoostStrength >= strength && !currentBoostInEndPhase) {
    if (duration > currentBoostDuration)
      currentBoostDuration += strength * duration / currentBoostStrength;
    return;
  }
  // Without gravity the set speed holds, so the climb is about strength times duration: 8.5 for 5
  // s gives some 42 units if nothing else changes the speed.
  if (auto* body = rb.Get()) {
    body->SetGravityScale(0.f);
    body->SetVelocity({body->Velocity().x, strength});
  }
  ParticleSystem* trail = nullptr;
  if (particlePrefab) {
    GameObject* fx = Instantiate(particlePrefab, transform().Position(), 0.f, &transform());
    trail = fx->GetComponent<ParticleSystem>();
    if (trail) trail->Play();
  }
  // The old trail must be retired before currentBoostParticle takes the new one, or the new trail
  // would be stopped instead.
  RetireBoostParticle();
  currentBoostStrength = strength;
  currentBoostDuration = duration;
  currentBoostParticle = trail;
  currentBoostInEndPhase = false;
}

void JumperPlayerController::ActivateBooster() {
  ActivateBoost(8.5f, 5.f, headstartParticlePrefab);
}

Routine JumperPlayerController::ActivateJumpBoost(float duration, float strength) {
  // A repeat pickup only renews the time for the loop already running; its own strength is not
  // applied, and jumpFactor keeps the first one's.
  if (!StartTimedEffect(jumpEffectDuration, duration)) co_return;
  Ref<GameObject> fx;
  if (jumpEffectParticlePrefab)
    fx = Instantiate(jumpEffectParticlePrefab, transform().Position() + Vector2{0.f, -0.6f}, 0.f,
                     &transform());
  jumpFactor = strength;
  while (jumpEffectDuration > 0.f) {
    co_await NextFrame();
    jumpEffectDuration -= Time::DeltaTime();
  }
  jumpFactor = 1.f;
  if (GameObject* g = fx.Get())
    for (auto* ps : g->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop();
  // The time left is already used up here, so a pickup during this fade starts a separate run with
  // its own particles.
  co_await WaitForSeconds(1.f);
  if (GameObject* g = fx.Get()) Destroy(g);
}

Routine JumperPlayerController::ActivateLowerLavaBoost(float duration, float speed) {
  if (!StartTimedEffect(lavaLowerEffectDuration, duration)) co_return;
  Ref<GameObject> fx;
  if (lavaLowerEffectAnimationPrefab) {
    GameObject* g =
        Instantiate(lavaLowerEffectAnimationPrefab, transform().Position(), 0.f, &transform());
    g->transform.SetLocalPosition({0.6f, 0.6f});
    Vector2 s = g->transform.LocalScale();
    g->transform.SetLocalScale({s.x, -s.y});  // upside down: half a turn about the horizontal axis
    fx = g;
  }
  // The factor stays negative for the whole effect and goes back to 1 once, when the loop ends.
  gameManager->SetGameSpeedFactor(-speed);
  while (lavaLowerEffectDuration > 0.f) {
    co_await NextFrame();
    lavaLowerEffectDuration -= Time::DeltaTime();
  }
  gameManager->SetGameSpeedFactor(1.f);
  if (GameObject* g = fx.Get()) Destroy(g);
}

Routine JumperPlayerController::ActivateShieldBoost(float duration) {
  shieldEffectDuration = duration;
  if (GameObject* s = shieldObject.Get()) s->SetActive(true);
  // The time and the graphic are renewed before this test, so a repeat pickup also restores a
  // shield hidden mid-blink. A second loop would drain the shared time twice as fast.
  if (shieldRunning) co_return;
  shieldRunning = true;
  float blink = 0.f;
  for (;;) {
    co_await NextFrame();
    float dt = Time::DeltaTime();
    shieldEffectDuration -= dt;
    if (shieldEffectDuration <= 0.f) break;
    // The shield blinks as it runs out, except for players who asked for no flashing.
    if (shieldEffectDuration < 2.4f) BlinkShield(blink, dt, 0.1f);
  }
  shieldEffectDuration = 0.f;
  shieldRunning = false;
  if (GameObject* s = shieldObject.Get()) s->SetActive(false);
}

void JumperPlayerController::PickupCoin(int coinsWorth, float jumpStrength) {
  Rigidbody2D* body = rb.Get();
  if (body) {
    // Speed the push would give in one physics step: 200 on a mass of 1 with a 0.02 s step gives 4
    // units/s. A character already rising at 5 is left alone, because clearing its speed for the
    // push would slow it.
    float pushSpeed = jumpStrength / body->Mass() * Time::FixedDeltaTime();
    if (body->Velocity().y < pushSpeed && jumpStrength > forceWaitingToBeAdded) {
      body->SetVelocity({body->Velocity().x, 0.f});
      body->AddForce({0.f, jumpStrength - forceWaitingToBeAdded});
      forceWaitingToBeAdded = jumpStrength;
      Log::Info("coin");
    }
  }
  managers.vault.AddCurrency(Currency::coins, doubleCoins ? coinsWorth * 2 : coinsWorth);
}

void JumperPlayerController::ActivatePickUp(PickUp& pickUp, Vector2 pickUpPos) {
  if (!playing) return;
  AudioManager::PlaySound(PickUpSoundName(pickUp.sound));
  switch (pickUp.pickUpType) {
    case PickUpType::smallBoost:
      ActivateBoost(pickUp.strength, pickUp.duration, smallBoostParticlePrefab);
      break;
    case PickUpType::bigBoost:
      ActivateBoost(pickUp.strength, pickUp.duration, bigBoostParticlePrefab);
      break;
    case PickUpType::jump:
      StartRoutine(ActivateJumpBoost(pickUp.duration, pickUp.strength));
      break;
    case PickUpType::lowerLava:
      StartRoutine(ActivateLowerLavaBoost(pickUp.duration, pickUp.strength));
      break;
    case PickUpType::shield:
      StartRoutine(ActivateShieldBoost(pickUp.duration));
      break;
    case PickUpType::coin:
      // For coins, `duration` carries the worth and `strength` the upward push.
      PickupCoin(static_cast<int>(pickUp.duration), pickUp.strength);
      break;
    case PickUpType::key:
      PickupKey(pickUpPos);
      break;
    case PickUpType::seasonalToken:
      PickupSeasonalToken(pickUpPos);
      break;
    // Has no effect in this mode, though the sound has played and CollectPickup still consumes it.
    case PickUpType::crusher:
      break;
  }
}

Routine JumperPlayerController::Hit() {
  FreezeBody();
  AudioManager::PlaySound("hit");
  if (auto* a = animator.Get()) a->SetTrigger("hit");
  co_await WaitForSeconds(0.6f);
  if (auto* body = rb.Get()) {
    body->WakeUp();
    body->SetGravityScale(1.f);
  }
  // Die does nothing unless `playing` is set, so this lets the gas end the run. canMove stays
  // false and the feet stay a trigger, so the character drops through platforms without steering.
  playing = true;
}

Routine JumperPlayerController::RespawnCoroutine() {
  gasInvincible = true;
  if (auto* body = rb.Get()) {
    body->SetGravityScale(1.f);
    body->WakeUp();
  }
  // Lifts the character about 10.8 units (6 for 1.8 s). The feet turn solid after the first
  // second, so until then they pass through platforms on the way up.
  ActivateBoost(6.f, 1.8f, smallBoostParticlePrefab);
  if (auto* sr = spriteRenderer.Get()) sr->SetEnabled(true);
  co_await WaitForSeconds(1.f);
  if (auto* f = feetCollider.Get()) f->SetIsTrigger(false);
  gasInvincible = false;
}
