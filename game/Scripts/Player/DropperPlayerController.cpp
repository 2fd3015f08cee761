/*
 * Steers a character falling through holes in platforms, pays for holes passed without landing and
 * runs the timed pickup effects. Update detects landings and ends the streaks that the feet
 * callbacks build up. ActivatePickUp starts a routine for each timed effect; the remaining time
 * sits in a duration field, through which Update and the feet callbacks see whether it is active.
 * Hit freezes the character and turns its feet into a trigger, and RespawnCoroutine makes them
 * solid again.
 */
#include "Player/DropperPlayerController.h"

#include <cmath>

#include "Camera/DropperCameraMovement.h"
#include "Environment/Dropper/DropperPlatform.h"
#include "Environment/Dropper/DropperPlatformHole.h"
#include "Environment/PickUp.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/AudioManager.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/VaultManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

Direction DropperPlayerController::CurrentMovementDirection() const {
  Rigidbody2D* body = rb.Get();
  // A body at rest horizontally, or no body at all, counts as Left.
  return body && body->Velocity().x > 0.f ? Direction::Right : Direction::Left;
}

float DropperPlayerController::WalkerX() const { return transform().Position().x; }

RaycastHit2D DropperPlayerController::ProbeDown() const {
  Collider2D* f = feetCollider.Get();
  Vector2 from = f ? f->transform().Position() : transform().Position();
  // The probe starts inside the character's own feet; triggers (holes, pickups) are not ground.
  bool hitTriggers = Physics2D::queriesHitTriggers;
  // This setting is shared by all physics queries, so the previous value is put back straight
  // after the cast.
  Physics2D::queriesHitTriggers = false;
  RaycastHit2D hit = Physics2D::Raycast(from, {0.f, -1.f}, 1.f, platformsLayerMask);
  Physics2D::queriesHitTriggers = hitTriggers;
  return hit;
}

void DropperPlayerController::Update() {
  PlayerController::Update();
  Rigidbody2D* body = rb.Get();
  // A resting body would fall asleep and stop meeting the gas; only the hit and death routines
  // put the character to sleep on purpose.
  if (body && playing && canMove && body->IsSleeping()) body->WakeUp();
  // Recomputed on every update, so a value set elsewhere does not last. After a respawn it is the
  // shield's duration that keeps the character invincible.
  invincible = crusherEffectDuration > 0.f || shieldEffectDuration > 0.f;
  float vy = body ? body->Velocity().y : 0.f;
  // The margin keeps the slight downward speed of a resting body from counting as a fall.
  bool fallingNow = vy < -0.5f;
  // The change from falling to not falling is the landing, and it ends both streaks.
  if (falling && !fallingNow) {
    if (auto* d = landDustParticle.Get()) d->Play();
    platformsSkippedInRow = 0;
    holesInRow = 0;
  }
  falling = fallingNow;
  if (auto* a = animator.Get()) a->SetBool("falling", falling);
}

void DropperPlayerController::Movement() {
  if (!canMove || Time::TimeScale() == 0.f) return;
  float a = SteeringTilt();
  // The threshold governs only animation and dust. A tilt of 0.05 still moves the body at a
  // twentieth of moveSpeed.
  moving = std::fabs(a) > 0.07f;
  if (!moving) {
    RaycastHit2D hit = ProbeDown();
    // Without steering, standing on a moving platform still counts as moving and keeps the running
    // look.
    if (hit) moving = hit.collider->gameObject()->CompareTag("DropperMovingPlatform");
  }
  if (auto* an = animator.Get()) an->SetBool("running", moving);
  if (auto* d = walkDustParticle.Get()) {
    if (moving && !d->IsPlaying())
      d->Play();
    else if (!moving)
      d->Stop();
  }
  // The vertical speed is handed back unchanged so that steering does not cancel the fall.
  if (auto* body = rb.Get()) body->SetVelocity({a * moveSpeed, body->Velocity().y});
}

void DropperPlayerController::OnFeetTriggerEnter(Collider2D& other) {
  if (other.gameObject()->CompareTag("DropperPlatformHole")) OnPlatformSkip(other.gameObject());
}

void DropperPlayerController::OnPlatformSkip(GameObject* hole) {
  // A stunned character, or one put back by the respawn, passes holes without earning.
  if (!playing || !canMove) return;
  platformsSkippedInRow += 1;
  holesInRow += 1;
  // Raised before the payment test, so listeners also hear of the first hole, which earns nothing.
  OnHolePassed.Raise(holesInRow);
  if (platformsSkippedInRow < 2) return;
  int n = platformsSkippedInRow;
  if (auto* h = hole ? hole->GetComponent<DropperPlatformHole>() : nullptr)
    h->IndicatePlatformSkipped(n);
  // The payment is the length of the streak: the second hole gives 2 coins and the third 3, so
  // three in a row earn 5.
  managers.vault.AddCurrency(Currency::coins, n);
  AudioManager::PlaySound("coin");
  questManager.TriggerQuest(QuestResourceType::skipPlatform, -1);
}

void DropperPlayerController::OnFeetCollisionEnter(Collision2D& collision) {
  if (!playing || !(crusherEffectDuration > 0.f)) return;
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (!other->CompareTag("DropperPlatform") && !other->CompareTag("DropperMovingPlatform")) return;
  if (auto* p = other->GetComponentInParent<DropperPlatform>()) p->PopPlatform();
}

Routine DropperPlayerController::ActivateCrusherBoost(float duration) {
  // A refusal ends the routine here, before it can add a second particle object or a second
  // countdown.
  if (!StartTimedEffect(crusherEffectDuration, duration)) co_return;
  Ref<GameObject> fx;
  if (crusherEffectParticlePrefab)
    fx = Instantiate(crusherEffectParticlePrefab, transform().Position() + Vector2{0.f, -0.6f}, 0.f,
                     &transform());
  // The character may already be standing on a platform, a contact that began before the effect.
  // That platform is popped here, since OnFeetCollisionEnter handles only new contacts.
  if (RaycastHit2D hit = ProbeDown()) {
    GameObject* parent = hit.collider->gameObject()->Parent();
    if (auto* p = parent ? parent->GetComponent<DropperPlatform>() : nullptr) p->PopPlatform();
  }
  while (crusherEffectDuration > 0.f) {
    co_await NextFrame();
    crusherEffectDuration -= Time::DeltaTime();
  }
  crusherEffectDuration = 0.f;
  // The object may have been destroyed during the countdown, so the reference is looked up again.
  // The particle systems are stopped first and the object goes a second later.
  if (GameObject* g = fx.Get()) {
    for (auto* ps : g->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop();
    Destroy(g, 1.f);
  }
}

Routine DropperPlayerController::ActivateShieldBoost(float duration, bool /*showShieldGraphic*/) {
  // A new shield replaces the remaining time and does not add to it: 7 seconds picked up with 2
  // left gives 7. The loop already running carries on with the new value, so this call can return.
  shieldEffectDuration = duration;
  if (GameObject* s = shieldObject.Get()) s->SetActive(true);
  if (shieldRunning) co_return;
  shieldRunning = true;
  float blink = 0.f;
  for (;;) {
    co_await NextFrame();
    float dt = Time::DeltaTime();
    shieldEffectDuration -= dt;
    if (shieldEffectDuration <= 0.f) break;
    // Blinking marks the last three seconds; blink carries its state from frame to frame.
    if (shieldEffectDuration < 3.f) BlinkShield(blink, dt, 0.2f);
  }
  shieldEffectDuration = 0.f;
  shieldRunning = false;
  if (GameObject* s = shieldObject.Get()) s->SetActive(false);
}

Routine DropperPlayerController::ActivateLowerLavaBoost(float duration, float speed) {
  // With a different kind of camera the cast gives null, the height test is skipped and the effect
  // goes ahead.
  auto* cam = dynamic_cast<DropperCameraMovement*>(cameraScript.Get());
  // In the lower 40 % of the view the character is well away from the gas: the pickup is spent.
  if (cam && cam->PlayerScreenPosFactorY() >= 0.6f) co_return;
  if (!StartTimedEffect(lavaHigherEffectDuration, duration)) co_return;
  Ref<GameObject> fx;
  if (lavaLowerEffectAnimationPrefab) {
    GameObject* g =
        Instantiate(lavaLowerEffectAnimationPrefab, transform().Position(), 0.f, &transform());
    g->transform.SetLocalPosition({0.6f, 0.6f});
    fx = g;
  }
  // A strength of 2 sets the factor to -2, against the normal 1. The value is kept so that the end
  // of the effect can tell whether the factor is still its own.
  const float factor = -speed;
  if (GameManager* gm = gameManager; !gm->dead) gm->gameSpeedFactor = factor;
  while (lavaHigherEffectDuration > 0.f) {
    co_await NextFrame();
    lavaHigherEffectDuration -= Time::DeltaTime();
  }
  lavaHigherEffectDuration = 0.f;
  // A hit during the effect stopped the camera (factor 0); ending the effect must not start it
  // again under a stunned character, so only the factor this effect set is given back.
  if (GameManager* gm = gameManager; !gm->dead && gm->gameSpeedFactor == factor)
    gm->gameSpeedFactor = 1.f;
  if (GameObject* g = fx.Get()) Destroy(g);
}

void DropperPlayerController::PickupCoin(int coinsWorth) {
  managers.vault.AddCurrency(Currency::coins, doubleCoins ? coinsWorth * 2 : coinsWorth);
}

void DropperPlayerController::ActivateBooster() { StartRoutine(ActivateCrusherBoost(7.f)); }

void DropperPlayerController::ActivatePickUp(PickUp& pickUp, Vector2 pickUpPos) {
  // Pickups touched while playing is false, as during the hit pause, do nothing and make no sound.
  if (!playing) return;
  AudioManager::PlaySound(PickUpSoundName(pickUp.sound));
  switch (pickUp.pickUpType) {
    case PickUpType::lowerLava:
      StartRoutine(ActivateLowerLavaBoost(pickUp.duration, pickUp.strength));
      break;
    case PickUpType::shield:
      StartRoutine(ActivateShieldBoost(pickUp.duration, false));
      break;
    case PickUpType::crusher:
      StartRoutine(ActivateCrusherBoost(pickUp.duration));
      break;
    case PickUpType::coin:
      // For coins the duration field holds their worth, with any fraction cut off.
      PickupCoin(static_cast<int>(pickUp.duration));
      break;
    case PickUpType::key:
      PickupKey(pickUpPos);
      break;
    case PickUpType::seasonalToken:
      PickupSeasonalToken(pickUpPos);
      break;
    // Beyond the sound already played, these types have no effect here.
    case PickUpType::smallBoost:
    case PickUpType::bigBoost:
    case PickUpType::jump:
      break;
  }
}

Routine DropperPlayerController::Hit() {
  // With both flags down, Update does not wake the body that is put to sleep below.
  playing = false;
  canMove = false;
  if (GameManager* gm = gameManager; !gm->dead) gm->gameSpeedFactor = 0.f;
  if (auto* body = rb.Get()) {
    body->SetGravityScale(0.f);
    body->SetVelocity({0.f, 0.f});
    body->Sleep();
  }
  // A trigger does not collide, so the character drops through platforms once gravity returns.
  if (auto* f = feetCollider.Get()) f->SetIsTrigger(true);
  AudioManager::PlaySound("hit");
  if (auto* a = animator.Get()) a->SetTrigger("hit");
  co_await WaitForSeconds(0.6f);
  if (auto* body = rb.Get()) {
    body->WakeUp();
    body->SetGravityScale(1.f);
  }
  // canMove stays false here, so steering and hole rewards remain off although pickups work again.
  playing = true;
}

Routine DropperPlayerController::RespawnCoroutine() {
  if (auto* cam = cameraScript.Get()) {
    Vector2 p = transform().Position();
    // Keeps the horizontal position and moves the character to the camera's height, back into
    // view.
    transform().SetPosition({p.x, cam->transform().Position().y});
  }
  if (auto* f = feetCollider.Get()) f->SetIsTrigger(false);
  if (auto* sr = spriteRenderer.Get()) sr->SetEnabled(true);
  invincible = true;
  gasInvincible = true;
  if (auto* body = rb.Get()) {
    body->SetGravityScale(1.f);
    body->WakeUp();
  }
  if (auto* a = animator.Get()) a->SetTrigger("peak");
  // The shield outlasts the gas protection: the gas can harm again after one second, while the
  // shield runs for seven.
  StartRoutine(ActivateShieldBoost(7.f, false));
  co_await WaitForSeconds(1.f);
  gasInvincible = false;
}
