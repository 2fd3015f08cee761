#include "Autoplay/DropperAutopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Camera/DropperCameraMovement.h"
#include "Environment/Dropper/DropperPlatform.h"
#include "Environment/Dropper/MovingDropperPlatform.h"
#include "Environment/Enemy.h"
#include "Environment/PickUp.h"
#include "Managers/GameManagers/DropperGameManager.h"
#include "Player/DropperPlayerController.h"
#include "Scenes/DropperTemplates.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/RespawnUI.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"

using namespace qf;

bool DropperAutopilot::IsOwnMode(const GameManager& gm) const {
  return dynamic_cast<const DropperGameManager*>(&gm) != nullptr;
}

namespace {

struct Floor {
  DropperPlatform* platform;
  float surface;  // world height of the top of the halves
  float holeL, holeR;
  float velocityX;
};

// The shortest signed way from a to b on the wrap-around strip of the given period.
float Shortest(float d, float period) {
  if (period <= 0.f) return d;
  while (d > period / 2.f) d -= period;
  while (d < -period / 2.f) d += period;
  return d;
}

// Where a live bee will be after t seconds, bouncing between its patrol points.
float BeeXAfter(const Enemy& bee, float t) {
  float x = bee.transform().Position().x;
  if (!bee.canMove) return x;
  float lo = bee.leftPatrolPoint ? bee.leftPatrolPoint->transform.Position().x : x;
  float hi = bee.rightPatrolPoint ? bee.rightPatrolPoint->transform.Position().x : x;
  float v = bee.speed * bee.speedFactor * (bee.direction == Direction::Right ? 1.f : -1.f);
  x += v * t;
  for (int i = 0; i < 4 && hi > lo; ++i) {
    if (x > hi)
      x = 2.f * hi - x;
    else if (x < lo)
      x = 2.f * lo - x;
  }
  return x;
}

Enemy* LiveBee(DropperPlatform* p) {
  Enemy* e = p ? p->spawnedBee.Get() : nullptr;
  return e && !e->Dead() ? e : nullptr;
}

// Time for a body falling at vyDown (>= 0) to drop by d under gravity g.
float FallTime(float d, float vyDown, float g) {
  if (d <= 0.f) return 0.f;
  return (-vyDown + std::sqrt(vyDown * vyDown + 2.f * g * d)) / g;
}

}  // namespace

float DropperAutopilot::ComputeTilt() {
  hasTarget = false;
  auto* gm = dynamic_cast<DropperGameManager*>(GameManager::instance);
  auto* player = dynamic_cast<DropperPlayerController*>(PlayerController::instance);
  if (!gm || !player || !player->rb) return 0.f;
  const float moveSpeed = player->moveSpeed;
  const float g = std::max(0.1f, -Physics2D::Gravity().y);
  const Vector2 pos = player->transform().Position();
  const Vector2 vel = player->rb->Velocity();
  const float feet = pos.y - 0.48f;
  const float L = gm->leftCameraBound ? gm->leftCameraBound->transform.Position().x : -2.8f;
  const float R = gm->rightCameraBound ? gm->rightCameraBound->transform.Position().x : 2.8f;
  const float period = R - L + player->SpriteWidth() - 0.3f;
  const bool crushing = player->crusherEffectDuration > 0.f;
  const bool safe = player->invincible;
  auto* cam = gm->dropperCamera.Get();
  const float factor = cam ? cam->PlayerScreenPosFactorY() : 0.5f;

  // The floors below the feet (and the one the feet are passing through), nearest first.
  std::vector<Floor> floors;
  for (auto& ref : gm->generatedObjects) {
    GameObject* root = ref.Get();
    if (!root) continue;
    for (auto* p : root->GetComponentsInChildren<DropperPlatform>()) {
      if (p->popped) continue;
      float surface = p->transform().Position().y + DropperTemplates::SurfaceY;
      if (!(feet > surface - 0.3f)) continue;
      float v = 0.f;
      if (auto* m = dynamic_cast<MovingDropperPlatform*>(p))
        v = m->goingRight ? m->speed : -m->speed;
      floors.push_back({p, surface, p->HoleLeftX(), p->HoleRightX(), v});
    }
  }
  std::sort(floors.begin(), floors.end(),
            [](const Floor& a, const Floor& b) { return a.surface > b.surface; });
  if (floors.empty()) return 0.f;
  const Floor& next = floors[0];
  const Floor* below = floors.size() > 1 ? &floors[1] : nullptr;

  const bool standing = std::fabs(vel.y) < 0.5f && feet - next.surface < 0.12f;
  const float vyDown = std::max(0.f, -vel.y);
  const float t = standing ? 0.f : FallTime(std::max(0.f, feet - next.surface), vyDown, g);

  // The open part of the hole (a blocker beside it may overhang its edge), where its middle will
  // be, and how far off the feet may be inside it.
  float openL = next.holeL, openR = next.holeR;
  if (next.platform->spawnedElements)
    for (auto& e : *next.platform->spawnedElements) {
      GameObject* b = e.Get();
      if (!b || b->GetComponent<PickUp>()) continue;
      float bx = b->transform.Position().x;
      if (bx <= (openL + openR) / 2.f)
        openL = std::max(openL, bx + 0.26f);
      else
        openR = std::min(openR, bx - 0.26f);
    }
  if (openR < openL) openL = openR = (next.holeL + next.holeR) / 2.f;
  const float holeMid = (openL + openR) / 2.f + next.velocityX * t;
  const float holeHalf = (openR - openL) / 2.f;
  const float slack = std::max(0.f, holeHalf - 0.3f);
  float dx = Shortest(holeMid - pos.x, period);
  // A bee within this of the character's column when it crosses the bee's height hits it.
  constexpr float kBeeClear = 1.0f;
  const bool hurry = factor < 0.22f;  // the gas is close: no more waiting

  if (!safe && !crushing && !hurry) {
    if (standing) {
      // Dropping through this hole crosses the band of the bee on the platform below.
      if (Enemy* bee = below ? LiveBee(below->platform) : nullptr) {
        float walk = std::fabs(dx) / (moveSpeed * 0.8f) + 0.05f;
        float drop = FallTime(std::max(0.f, pos.y - bee->transform().Position().y), 0.f, g);
        bool danger = false;
        for (float extra : {-0.1f, 0.f, 0.1f, 0.2f, 0.3f}) {
          float bx = BeeXAfter(*bee, std::max(0.f, walk + drop + extra));
          if (std::fabs(Shortest(bx - (pos.x + dx), period)) < kBeeClear) danger = true;
        }
        if (danger) {
          // Wait on this side of the hole, clear of its edge.
          float side = dx > 0.f ? -1.f : 1.f;
          float wait = holeMid + side * (holeHalf + 0.45f);
          dx = Shortest(wait - pos.x, period);
        }
      }
    } else {
      // In the air: going through this floor's hole crosses its own bee's band and then the
      // band of the bee under it; landing beside the hole crosses only the first.
      Enemy* own = LiveBee(next.platform);
      Enemy* low = below ? LiveBee(below->platform) : nullptr;
      auto danger = [&](Enemy* bee, float x) {
        if (!bee) return false;
        float by = bee->transform().Position().y;
        if (by > pos.y + 0.3f) return false;
        float tb = FallTime(pos.y - by, vyDown, g);
        for (float extra : {-0.1f, 0.f, 0.1f, 0.2f})
          if (std::fabs(Shortest(BeeXAfter(*bee, std::max(0.f, tb + extra)) - x, period)) <
              kBeeClear)
            return true;
        return false;
      };
      const float holeX = pos.x + dx;
      if (danger(own, holeX) || danger(low, holeX)) {
        const float reach = moveSpeed * 0.85f * t + 0.2f;
        float best = std::numeric_limits<float>::infinity();
        std::vector<float> spots = {holeMid - holeHalf - 0.5f, holeMid + holeHalf + 0.5f};
        if (own) {
          float bx = BeeXAfter(*own, t);
          spots.push_back(bx + kBeeClear + 0.4f);
          spots.push_back(bx - kBeeClear - 0.4f);
        }
        for (float sx : spots) {
          float d = Shortest(sx - pos.x, period);
          // Not back into the hole, and clear of the floor's own bee.
          if (std::fabs(Shortest(sx - holeMid, period)) < holeHalf + 0.3f) continue;
          if (danger(own, pos.x + d)) continue;
          float cost = std::fabs(d) + (std::fabs(d) > reach ? 10.f : 0.f);
          if (cost < best) {
            best = cost;
            dx = d;
          }
        }
      }
    }
  }

  if (standing && !crushing && next.platform->spawnedElements) {
    // A blocker on the way: go round the other way (through the seam).
    for (auto& e : *next.platform->spawnedElements) {
      GameObject* b = e.Get();
      if (!b || b->GetComponent<PickUp>()) continue;
      float bx = Shortest(b->transform.Position().x - pos.x, period);
      bool inWay = (dx > 0.f && bx > 0.f && bx < dx) || (dx < 0.f && bx < 0.f && bx > dx);
      if (inWay) dx = dx > 0.f ? dx - period : dx + period;
    }
    // With the gas far above, pick up what lies on this platform first.
    float best = std::numeric_limits<float>::infinity();
    for (auto& e : *next.platform->spawnedElements) {
      GameObject* o = e.Get();
      auto* p = o ? o->GetComponent<PickUp>() : nullptr;
      if (!p || p->IsConsumed()) continue;
      bool coin = p->pickUpType == PickUpType::coin;
      if (factor < (coin ? 0.5f : 0.3f)) continue;
      float px = Shortest(o->transform.Position().x - pos.x, period);
      bool blocked = false;
      for (auto& e2 : *next.platform->spawnedElements) {
        GameObject* b = e2.Get();
        if (!b || b->GetComponent<PickUp>()) continue;
        float bx = Shortest(b->transform.Position().x - pos.x, period);
        if ((px > 0.f && bx > 0.f && bx < px) || (px < 0.f && bx < 0.f && bx > px)) blocked = true;
      }
      if (blocked || std::fabs(px) > 2.5f) continue;
      if (std::fabs(px) < best) {
        best = std::fabs(px);
        dx = px;
      }
    }
  }
  target = {pos.x + dx, next.surface};
  hasTarget = true;

  float tilt;
  bool overHole = std::fabs(Shortest(holeMid - pos.x, period)) <= slack;
  if (!standing && overHole && std::fabs(dx - Shortest(holeMid - pos.x, period)) < 1e-3f) {
    tilt = next.velocityX / moveSpeed;  // already over the hole: ride with it
  } else if (!standing && feet < next.surface + 0.05f) {
    tilt = next.velocityX / moveSpeed;  // inside the hole: keep off its edges
  } else {
    float horizon = standing ? 0.1f : std::max(0.06f, t * 0.7f);
    tilt = dx / (moveSpeed * horizon);
  }
  return std::clamp(tilt, -1.f, 1.f);
}
