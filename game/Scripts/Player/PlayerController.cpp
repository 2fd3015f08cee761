/*
 * Holds what the modes' characters share: steering input, wrapping at the view edges, skins,
 * session effects, contacts and death. Update calls the mode's Movement and then wraps the
 * position. Trigger contacts are sorted by tag into bees, gas and pickups, which end in the mode's
 * Hit, in Die or in ActivatePickUp. FreezeBody clears `playing` and `canMove`, the flags that
 * block repeated hits and deaths, and Respawn sets them again before the mode's own routine runs.
 */
#include "Player/PlayerController.h"

#include "Camera/CameraMovement.h"
#include "Environment/Enemy.h"
#include "Environment/PickUp.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/AudioManager.h"
#include "Managers/ComfortSettings.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/VaultManager.h"
#include "ScriptableObjects/SkinPacket.h"
#include "UI/Game/KeyElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

PlayerController* PlayerController::instance = nullptr;

void PlayerController::Awake() { instance = this; }

void PlayerController::Start() {
  rb = GetComponent<Rigidbody2D>();
  spriteRenderer = GetComponent<SpriteRenderer>();
  animator = GetComponent<Animator>();
  // The components are fetched first because SetSkin drops a skin while the animator is unset, and
  // the listener is added before PutSkinsOn so that a skin announced by that call isn't missed.
  skinListener = managers.shop.OnPlayerSkinChanged.Add(this, [this](SkinPacket* s) { SetSkin(s); });
  managers.shop.PutSkinsOn(PacketType::player);
}

void PlayerController::OnDestroy() {
  // The listener captures `this`, so leaving it registered would let the shop call into a
  // destroyed character.
  if (skinListener) managers.shop.OnPlayerSkinChanged.Remove(skinListener);
  skinListener = 0;
  // The test keeps a character destroyed late from clearing a newer one's entry.
  if (instance == this) instance = nullptr;
}

void PlayerController::Update() {
  Movement();
  HandleOffScreen();
}

float PlayerController::SpriteWidth() const {
  SpriteRenderer* sr = spriteRenderer.Get();
  if (!sr || !sr->sprite) return 1.f;
  // The absolute value keeps the width positive for a mirrored sprite: 1.5 at scale -0.8 gives
  // 1.2.
  return sr->Size().x * std::fabs(transform().LossyScale().x);
}

void PlayerController::HandleOffScreen() {
  GameObject* l = leftCameraBound.Get();
  GameObject* r = rightCameraBound.Get();
  if (!l || !r) return;
  float L = l->transform.Position().x, R = r->transform.Position().x;
  float w = SpriteWidth();
  Vector2 p = transform().Position();
  // The landing spot lies 0.1 inside the opposite trigger, so a wrap can't bounce straight back.
  // With bounds -3 and 3 and width 1, reaching -3.4 moves the character to 3.3, while the right
  // edge triggers only at 3.4.
  if (p.x + w / 2.f - 0.1f <= L)
    p.x = R + w / 2.f - 0.2f;
  else if (p.x - w / 2.f + 0.1f >= R)
    p.x = L - w / 2.f + 0.2f;
  else
    return;
  transform().SetPosition(p);
  transform().SetDepth(0.f);
}

void PlayerController::StartGame() {
  playing = true;
  moving = false;
  // Under calibration, the way the device is held at the start becomes level. Key input is
  // excluded, since a key held at that moment would otherwise count as level.
  tiltLevel = ComfortSettings::Calibration() && !Input::TiltFromKeys() ? Input::Tilt() : 0.f;
}

float PlayerController::SteeringTilt() const {
  return ComfortSettings::SteeringTilt(Input::Tilt(), tiltLevel, Input::TiltFromKeys());
}

void PlayerController::Respawn() {
  // Set before the routine starts, because the upward mode's Update ends a boost as soon as it
  // finds `playing` false.
  playing = true;
  canMove = true;
  questManager.TriggerQuest(QuestResourceType::respawn, -1);
  StartRoutine(RespawnCoroutine());
}

void PlayerController::ActivateSessionEffect(SessionEffect effect) {
  switch (effect) {
    case SessionEffect::DoubleCoins:
      AudioManager::PlaySound("doubleCoinsSE");
      doubleCoins = true;
      OnDoubleCoinsActivate.Raise();
      break;
    case SessionEffect::Magnet:
      AudioManager::PlaySound("magnetSE");
      magnet = true;
      break;
    case SessionEffect::Booster:
      AudioManager::PlaySound("boosterSE");
      ActivateBooster();
      break;
  }
}

void PlayerController::SetSkin(SkinPacket* skin) {
  // The random packet stands for a draw among the owned player skins, made anew on each call. If
  // the draw yields nothing, the packet itself is used.
  if (skin && skin == managers.shop.RandomSkinPacket()) {
    if (auto* chosen =
            dynamic_cast<SkinPacket*>(managers.shop.GetRandomOwnedSkin(PacketType::player)))
      skin = chosen;
  }
  if (!skin) return;
  if (auto* a = animator.Get(); a && skin->animatorController)
    a->SetController(skin->animatorController);
}

void PlayerController::CollectPickup(PickUp& pickUp) {
  // Several of the character's colliders can touch one pickup, and this makes it pay only once.
  if (pickUp.IsConsumed()) return;
  ActivatePickUp(pickUp, pickUp.transform().Position());
  pickUp.Consume();
}

void PlayerController::PickupKey(Vector2 pos) {
  if (KeyElement* keys = keyElement.Get()) keys->AnimateKey(pos);
  // The key is saved at once, whether or not there is a counter to animate, and the count stops at
  // its limit instead of overflowing.
  managers.save.SetKeys(Mathf::SaturatingAdd(managers.save.Keys(), 1));
}

void PlayerController::PickupSeasonalToken(Vector2 pos) {
  managers.seasonalEvents.CollectToken(pos);
}

void PlayerController::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag("Enemy")) {
    // A hit or death clears canMove, so a bee can't strike again until the respawn.
    if (!canMove) return;
    auto* enemy = other.GetComponent<Enemy>();
    // A bee killed earlier in this contact batch (touched by two of the character's
    // colliders at once) pays nothing twice.
    if (enemy && enemy->Dead()) return;
    if (invincible) {
      if (enemy)
        enemy->Die(enemy->transform().Position().x > transform().Position().x ? Direction::Right
                                                                              : Direction::Left);
      // A flat reward that double coins does not raise.
      managers.vault.AddCurrency(Currency::coins, 5);
      questManager.TriggerQuest(QuestResourceType::beeKill, -1);
      OnBeeKilled.Raise(*this);
    } else {
      StartRoutine(Hit());
      questManager.TriggerQuest(QuestResourceType::beeDie, -1);
      OnBeeHit.Raise(*this);
    }
  } else if (other.CompareTag("Lava")) {
    if (!gasInvincible) dieRoutine = StartRoutine(Die());
  } else if (other.CompareTag("PickUp") || other.CompareTag("Coin")) {
    if (!canMove) return;
    if (auto* p = other.GetComponent<PickUp>()) CollectPickup(*p);
  }
}

void PlayerController::OnTriggerStay2D(Collider2D& other) {
  if (!other.CompareTag("Lava")) return;
  // Catches a character still in the gas when its protection ends or a hit finishes, as no new
  // enter event comes then. Testing `playing` avoids starting a routine on every step.
  if (playing && !gasInvincible) dieRoutine = StartRoutine(Die());
}

void PlayerController::FreezeBody() {
  // Must go along with the sleep below: the upward mode's Update wakes a sleeping body while
  // `playing` is true.
  playing = false;
  canMove = false;
  if (auto* body = rb.Get()) {
    body->SetGravityScale(0.f);
    body->SetVelocity({0.f, 0.f});
    body->Sleep();
  }
  if (auto* f = feetCollider.Get()) f->SetIsTrigger(true);
}

Routine PlayerController::Die() {
  // FreezeBody clears `playing` before the first wait, so a second gas contact ends here and the
  // death is reported once.
  if (!playing) co_return;
  FreezeBody();
  if (auto* a = animator.Get()) a->SetTrigger("die");
  AudioManager::PlaySound("die");
  if (auto* cam = cameraScript.Get()) cam->StartRoutine(cam->Shake());
  co_await WaitForSeconds(0.4f);
  if (auto* sr = spriteRenderer.Get()) sr->SetEnabled(false);
  gameManager->Die();
}

void PlayerController::BlinkShield(float& blink, float dt, float hiddenFor) {
  if (ComfortSettings::ReducedMotion()) return;
  blink += dt;
  GameObject* s = shieldObject.Get();
  if (!s) return;
  // The timer restarts at each switch. With the upward mode's 2.4 s window and 0.1 s hidden time,
  // the shield first vanishes with about 2 s left, then repeats roughly every half second.
  if (s->ActiveSelf() && blink > 0.4f) {
    s->SetActive(false);
    blink = 0.f;
  } else if (!s->ActiveSelf() && blink > hiddenFor) {
    s->SetActive(true);
    blink = 0.f;
  }
}
