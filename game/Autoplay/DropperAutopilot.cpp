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
#include "Managers/Game Managers/DropperGameManager.h"
#include "Player/DropperPlayerController.h"
#include "Scenes/DropperTemplates.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/RespawnUI.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"

using namespace qf;

DropperAutopilot::~DropperAutopilot() { Uninstall(); }

void DropperAutopilot::Install() {
  installed = true;
  Input::SetTiltProvider([this] { return Step(); });
}

void DropperAutopilot::Uninstall() {
  if (!installed) return;
  installed = false;
  Input::ClearScriptedTilt();
}

float DropperAutopilot::Step() {
  auto* gm = dynamic_cast<DropperGameManager*>(GameManager::instance);
  if (!gm || !PlayerController::instance) {
    state = 0;
    framesInState = 0;
    return 0.f;
  }
  int now = !gm->Started()                                ? 0
            : !gm->dead                                   ? 1
            : (gm->respawnUI && gm->respawnUI->Showing()) ? 2
                                                          : 3;
  if (now != state) {
    state = now;
    framesInState = 0;
  }
  ++framesInState;
  switch (state) {
    case 0:
      if (framesInState >= policy.menuFrames && !gm->Started() && gm->player) gm->StartGame();
      return 0.f;
    case 2:
      if (framesInState >= (policy.acceptRespawn ? policy.respawnDelayFrames : 1)) {
        if (RespawnUI* r = gm->respawnUI.Get()) {
          if (policy.acceptRespawn)
            r->Respawn();
          else
            r->Decline();
        }
      }
      return 0.f;
    case 3:
      if (policy.restartAfterDeath && framesInState == policy.deathDelayFrames && gm->deathUI &&
          gm->deathUI->Showing())
        gm->Restart();
      return 0.f;
    default:
      break;
  }
  return ComputeTilt();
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

  // The next platform below the feet, or the one the feet are passing through.
  Floor next{nullptr, -std::numeric_limits<float>::infinity(), 0.f, 0.f, 0.f};
  for (auto& ref : gm->generatedObjects) {
    GameObject* root = ref.Get();
    if (!root) continue;
    for (auto* p : root->GetComponentsInChildren<DropperPlatform>()) {
      if (p->popped) continue;
      float surface = p->transform().Position().y + DropperTemplates::SurfaceY;
      if (!(feet > surface - 0.3f) || surface <= next.surface) continue;
      float v = 0.f;
      if (auto* m = dynamic_cast<MovingDropperPlatform*>(p))
        v = m->goingRight ? m->speed : -m->speed;
      next = {p, surface, p->HoleLeftX(), p->HoleRightX(), v};
    }
  }
  if (!next.platform) return 0.f;

  const bool standing = std::fabs(vel.y) < 0.5f && feet - next.surface < 0.12f;
  const float drop = std::max(0.f, feet - next.surface);
  const float vyDown = std::max(0.f, -vel.y);
  const float t = standing ? 0.f : (-vyDown + std::sqrt(vyDown * vyDown + 2.f * g * drop)) / g;

  // Where the hole's middle will be, and how far off the feet may be inside it.
  float holeMid = (next.holeL + next.holeR) / 2.f + next.velocityX * t;
  float slack = std::max(0.f, (next.holeR - next.holeL) / 2.f - 0.3f);
  float aimX = holeMid;
  float dx = Shortest(aimX - pos.x, period);

  if (standing && !crushing) {
    // A blocker on the way to the hole: go round the other way (through the seam).
    if (next.platform->spawnedElements) {
      for (auto& e : *next.platform->spawnedElements) {
        GameObject* b = e.Get();
        if (!b || b->GetComponent<PickUp>()) continue;
        float bx = Shortest(b->transform.Position().x - pos.x, period);
        bool inWay = (dx > 0.f && bx > 0.f && bx < dx) || (dx < 0.f && bx < 0.f && bx > dx);
        if (inWay) dx = dx > 0.f ? dx - period : dx + period;
      }
      // With the gas far above, pick up what lies on this platform first.
      auto* cam = gm->dropperCamera.Get();
      float factor = cam ? cam->PlayerScreenPosFactorY() : 0.f;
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
          if ((px > 0.f && bx > 0.f && bx < px) || (px < 0.f && bx < 0.f && bx > px))
            blocked = true;
        }
        if (blocked || std::fabs(px) > 2.5f) continue;
        if (std::fabs(px) < best) {
          best = std::fabs(px);
          dx = px;
          aimX = o->transform.Position().x;
        }
      }
    }
  }
  target = {pos.x + dx, next.surface};
  hasTarget = true;

  float tilt;
  if (!standing && std::fabs(dx) <= slack) {
    tilt = next.velocityX / moveSpeed;  // already over the hole: ride with it
  } else {
    float horizon = standing ? 0.1f : std::max(0.06f, t * 0.7f);
    tilt = dx / (moveSpeed * horizon);
  }

  // Keep out of the bees' band unless protected.
  if (!safe) {
    for (Enemy* e : Enemy::AllEnemies) {
      if (e->Dead()) continue;
      Vector2 b = e->transform().Position();
      float dy = b.y - pos.y;
      if (dy > 1.2f || dy < -2.2f) continue;
      float bx = Shortest(b.x - pos.x, period);
      // Falling into the band: stay clear of where the bee is now.
      if (std::fabs(bx) < 1.1f && dy < 0.8f) tilt += bx > 0.f ? -0.9f : 0.9f;
    }
  }
  return std::clamp(tilt, -1.f, 1.f);
}
