/*
 * Steers the character by predicting its arc: vertical speed, any running boost and gravity tell
 * how high the feet will get, and the surfaces and items of the live pieces are scored if their
 * crossing can be reached in time. The best one gives a sideways distance and a time, whose
 * quotient becomes the tilt. The plan is made afresh on each call; only the target kept for
 * observers outlives it. RunAutopilot::Step calls ComputeTilt only once IsOwnMode has accepted the
 * manager.
 */
#include "Autoplay/JumperAutopilot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Environment/Enemy.h"
#include "Environment/HorizontalPlatform.h"
#include "Environment/PickUp.h"
#include "Managers/ComfortSettings.h"
#include "Managers/GameManagers/JumperGameManager.h"
#include "Player/JumperPlayerController.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/RespawnUI.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"

using namespace qf;

bool JumperAutopilot::IsOwnMode(const GameManager& gm) const {
  return dynamic_cast<const JumperGameManager*>(&gm) != nullptr;
}

namespace {

// Built by position in two places below, so a new field order must be matched there; halfWidth and
// velocityX are both floats and would swap without an error.
struct Candidate {
  Vector2 at;       // where the feet (or the body, for items) should be
  float halfWidth;  // tolerance either side
  float velocityX;  // of a moving surface
  bool item;        // crossed on the way (coin, pickup), not landed on
  float bonus;
};

const std::string kCoinTag = "Coin";
const std::string kPickUpTag = "PickUp";

// Sideways distance after which the wrap-around brings the character back to the same spot. Bounds
// at -2.8 and 2.8 with a sprite 0.9 wide give 5.6 + 0.9 - 0.3 = 6.2.
float WrapPeriod(float left, float right, float w) { return right - left + w - 0.3f; }

}  // namespace

float JumperAutopilot::ComputeTilt() {
  hasTarget = false;
  auto* gm = dynamic_cast<JumperGameManager*>(GameManager::instance);
  auto* player = dynamic_cast<JumperPlayerController*>(PlayerController::instance);
  if (!gm || !player || !player->rb) return 0.f;
  Rigidbody2D* rb = player->rb.Get();
  const float moveSpeed = player->moveSpeed;
  const float g = std::max(0.1f, -Physics2D::Gravity().y);
  Vector2 pos = player->transform().Position();
  Vector2 vel = rb->Velocity();
  const float feetOffset = 0.48f;
  float feet = pos.y - feetOffset;
  bool flying = player->currentBoostDuration > 0.f;
  // Height gained before gravity acts again.
  float lift = flying ? vel.y * player->currentBoostDuration : 0.f;
  // Once a boost runs out, the arc goes on from the boost's strength, not from the present speed.
  // With vyFree 10 and g 20 the free rise is 100 / 40 = 2.5.
  float vyFree = flying ? player->currentBoostStrength : vel.y;
  float apexFeet = feet + lift + (vyFree > 0.f ? vyFree * vyFree / (2.f * g) : 0.f);
  float L = gm->leftCameraBound ? gm->leftCameraBound->transform.Position().x : -2.8f;
  float R = gm->rightCameraBound ? gm->rightCameraBound->transform.Position().x : 2.8f;
  float period = WrapPeriod(L, R, player->SpriteWidth());
  bool safe = player->invincible;

  std::vector<Vector2> bees;
  for (Enemy* e : Enemy::AllEnemies)
    if (!e->Dead()) bees.push_back(e->transform().Position());

  // Surfaces and items of every live level piece.
  std::vector<Candidate> candidates;
  // One-way solid colliders become landing surfaces, tagged triggers become items. A pickup
  // parented to a platform raises that platform's bonus and can also enter as an item of its own.
  auto consider = [&](GameObject* root) {
    for (Collider2D* c : root->GetComponentsInChildren<Collider2D>()) {
      GameObject* o = c->gameObject();
      if (!c->InWorld()) continue;
      if (c->OneWay() && !c->IsTrigger()) {
        Bounds b = c->GetBounds();
        float v = 0.f;
        if (auto* h = o->GetComponent<HorizontalPlatform>(); h && h->init)
          v = h->goingRight ? h->speed : -h->speed;
        float bonus = 0.f;
        for (auto* p : o->GetComponentsInChildren<PickUp>())
          if (!p->IsConsumed()) bonus += p->pickUpType == PickUpType::coin ? 0.3f : 2.5f;
        candidates.push_back({{b.center.x, b.Max().y}, b.size.x / 2.f, v, false, bonus});
      } else if (c->IsTrigger() && (o->CompareTag(kCoinTag) || o->CompareTag(kPickUpTag))) {
        auto* p = o->GetComponent<PickUp>();
        if (!p || p->IsConsumed()) continue;
        float bonus = o->CompareTag(kCoinTag) ? 1.5f : 3.f;
        candidates.push_back({o->transform.Position(), 0.35f, 0.f, true, bonus});
      }
    }
  };
  for (auto& ref : gm->generatedObjects)
    if (GameObject* root = ref.Get()) consider(root);

  float bestScore = -1e9f;
  float bestDx = 0.f, bestT = 1.f;
  for (const Candidate& c : candidates) {
    float t;
    float y = c.item ? c.at.y - feetOffset : c.at.y;  // feet height at the crossing
    if (c.item) {
      // First crossing on the way up (or down when already falling).
      if (y > apexFeet + 0.3f || (vel.y <= 0.f && y > feet)) continue;
      if (y < feet - 4.f) continue;
      if (flying && vel.y > 0.f)
        t = (y - feet) / vel.y;
      else if (vyFree > 0.f && y >= feet) {
        // Smaller root of the rise equation, so the crossing on the way up. Items up to 0.3 above
        // the apex pass the test above and make d negative; clamping it to 0 gives the time of the
        // apex.
        float d = vyFree * vyFree - 2.f * g * (y - feet);
        t = (vyFree - std::sqrt(std::max(0.f, d))) / g;
      } else {
        float d = vyFree * vyFree + 2.f * g * (feet - y);
        t = (vyFree + std::sqrt(std::max(0.f, d))) / g;
      }
    } else {
      if (y > apexFeet - 0.12f) continue;
      if (vel.y <= 0.f && !flying && y > feet + 0.02f) continue;
      float fallFrom = apexFeet;
      float tUp = flying ? player->currentBoostDuration + std::max(0.f, vyFree) / g
                         : std::max(0.f, vyFree) / g;
      // Time up to the apex plus a fall from rest. With vyFree 10, g 20 and a surface 1.7 above
      // the feet, the apex is 2.5 up, so t = 0.5 + sqrt(1.6 / 20), about 0.78.
      t = tUp + std::sqrt(std::max(0.f, 2.f * (fallFrom - y) / g));
    }
    if (t < 0.f) continue;
    float x = c.at.x + c.velocityX * t;
    if (c.velocityX != 0.f) x = std::clamp(x, gm->MaxLeftX(), gm->MaxRightX());
    float dx = x - pos.x;
    // Both alternatives are computed before the loop changes dx. With a period of 6.2, a surface 5
    // to the right is reached by going 1.2 to the left.
    for (float alt : {dx - period, dx + period})
      if (std::fabs(alt) < std::fabs(dx)) dx = alt;
    float reach = moveSpeed * 0.85f * t + c.halfWidth;
    if (std::fabs(dx) > reach) continue;
    // Height dominates: a coin's 1.5 is worth as much as 1.5 units of height, while 2 units
    // sideways cost only 0.1.
    float score = y + c.bonus - std::fabs(dx) * 0.05f;
    if (!safe) {
      for (Vector2 b : bees) {
        float lowY = std::min(feet, y) - 0.8f, highY = std::max(apexFeet, y) + 1.2f;
        if (b.y < lowY || b.y > highY) continue;
        float bx = b.x - pos.x;
        float lo = std::min(0.f, dx) - 0.9f, hi = std::max(0.f, dx) + 0.9f;
        if (bx > lo && bx < hi) score -= 8.f;
        if (std::fabs(b.x - x) < 1.1f && b.y > y - 0.5f && b.y < y + 2.5f) score -= 8.f;
      }
    } else {
      for (Vector2 b : bees)
        if (std::fabs(b.y - y) < 1.5f && std::fabs(b.x - x) < 1.f) score += 1.f;
    }
    if (score > bestScore) {
      bestScore = score;
      bestDx = dx;
      bestT = t;
      target = {x, y};
      hasTarget = true;
    }
  }

  float tilt = 0.f;
  if (hasTarget) {
    // The floor of 0.12 bounds the speed asked for as arrival nears: 0.6 away with 0.05 left asks
    // for 5, not 12.
    float desired = bestDx / std::max(bestT, 0.12f);
    // Damp the approach: aim to arrive, not to overshoot.
    tilt = desired / moveSpeed;
    if (std::fabs(bestDx) < 0.08f) tilt = 0.f;
  } else {
    // Nothing reachable: head for the middle, where most surfaces are.
    tilt = (0.f - pos.x) / moveSpeed;
  }
  // Last-moment dodge of a bee that is close.
  if (!safe)
    for (Vector2 b : bees) {
      Vector2 d = b - pos;
      if (d.SqrMagnitude() < 1.6f * 1.6f && std::fabs(d.y) < 1.2f) tilt += d.x > 0.f ? -0.8f : 0.8f;
    }
  // The player's comfort settings apply to every tilt: aim for the steering, not the reading.
  return ComfortSettings::RawTiltFor(std::clamp(tilt, -1.f, 1.f), player->tiltLevel);
}
