/*
 * Shapes a two-half platform around its hole, fills it with objects and takes it apart again. The
 * hole is measured from the halves' colliders at each call, so sizing, placement and the exit
 * check agree even after the halves or the whole platform have moved. Init has to run before the
 * spawns, because free spots are judged against the hole as it stands then. Blockers, coins and
 * pickups share one list, which spaces out later placements and tells PopPlatform what to hand
 * over or destroy. The bee is held outside that list, so placements ignore it.
 */
#include "Environment/Dropper/DropperPlatform.h"

#include <cmath>

#include "Environment/Dropper/DropperPlatformHole.h"
#include "Environment/Dropper/IPlatformWalker.h"
#include "Environment/Enemy.h"
#include "Environment/PickUp.h"
#include "Player/PlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

namespace {

// The scale is taken as an absolute value so that a mirrored half still has a positive width: size
// 4 at scale -0.5 gives 1. A half without a box counts as 0, which puts its edge at its centre.
float HalfWidthOf(GameObject* half) {
  auto* box = half ? half->GetComponent<BoxCollider2D>() : nullptr;
  return box ? box->Size().x * std::fabs(half->transform.LossyScale().x) / 2.f : 0.f;
}

// World x of a half's collider centre.
float CentreOf(GameObject* half) {
  if (!half) return 0.f;
  auto* box = half->GetComponent<BoxCollider2D>();
  return half->transform.TransformPoint(box ? box->Offset() : Vector2{}).x;
}

void SetColliderEnabled(GameObject* half, bool on) {
  if (!half) return;
  if (auto* c = half->GetComponent<Collider2D>()) c->SetEnabled(on);
}

}  // namespace

// Inner edge of the left half: a collider centred at -3 with half width 2 ends at -1. HoleRightX
// mirrors this by subtracting.
float DropperPlatform::HoleLeftX() const {
  GameObject* l = leftPlatformElement.Get();
  return CentreOf(l) + HalfWidthOf(l);
}

float DropperPlatform::HoleRightX() const {
  GameObject* r = rightPlatformElement.Get();
  return CentreOf(r) - HalfWidthOf(r);
}

void DropperPlatform::Init(const SpritePtr& sprite, std::optional<float> holeSize) {
  for (GameObject* half : {leftPlatformElement.Get(), rightPlatformElement.Get()}) {
    if (!half || !sprite) continue;
    for (auto* sr : half->GetComponentsInChildren<SpriteRenderer>(true)) sr->sprite = sprite;
  }
  GameObject* l = leftPlatformElement.Get();
  GameObject* r = rightPlatformElement.Get();
  if (holeSize && l && r) {
    // Each half takes half of the difference. For a hole from -1 to 1 and a wanted size of 3, the
    // shift is 0.5 outward; for a wanted size of 1 it is -0.5, which closes the hole.
    float current = HoleRightX() - HoleLeftX();
    float shift = (*holeSize - current) / 2.f;
    l->transform.Translate({-shift, 0.f});
    r->transform.Translate({shift, 0.f});
  }
  // The markers and the trigger follow the halves whatever the template put there.
  float left = HoleLeftX(), right = HoleRightX();
  // Only x follows the halves; the markers and the trigger keep their own height.
  if (GameObject* m = holeLeftEdgePoint.Get())
    m->transform.SetPosition({left, m->transform.Position().y});
  if (GameObject* m = holeRightEdgePoint.Get())
    m->transform.SetPosition({right, m->transform.Position().y});
  if (auto* hole = gameObject()->GetComponentInChildren<DropperPlatformHole>(true)) {
    GameObject* h = hole->gameObject();
    h->transform.SetPosition({(left + right) / 2.f, h->transform.Position().y});
    if (auto* box = h->GetComponent<BoxCollider2D>()) {
      float w = right - left;
      if (w > 0.f) {
        box->SetSize({w, box->Size().y});
        // Undoes the disabling below if an earlier Init had left the halves touching.
        box->SetEnabled(true);
      } else {
        box->SetEnabled(false);  // halves that touch leave no hole to pass
      }
    }
  }
}

std::optional<float> DropperPlatform::FindSuitablePositionX(float minX, float maxX) {
  // Created before the first draw, so the spawn methods can push to the list without a check once
  // a position has come back.
  if (!spawnedElements) spawnedElements.emplace();
  // The span comes from the halves, not the markers: a template whose markers stayed put when
  // Init moved the halves must not place things over the real hole.
  const float holeL = HoleLeftX(), holeR = HoleRightX();
  Random& rnd = Random::Default();
  // The tries are bounded, so a crowded platform gives up instead of looping forever. With a hole
  // from -1 to 1 and an element at 2, draws of 0.4 and 2.3 are rejected and 2.6 is taken.
  for (int i = 0; i < PositionTries; ++i) {
    float x = rnd.Range(minX, maxX);
    if (x > holeL && x < holeR) continue;
    bool tooClose = false;
    for (const auto& e : *spawnedElements) {
      GameObject* g = e.Get();
      // An element that no longer exists frees its spot.
      if (g && std::fabs(g->transform.Position().x - x) < MinElementDistance) {
        tooClose = true;
        break;
      }
    }
    if (!tooClose) return x;
  }
  return std::nullopt;
}

void DropperPlatform::SpawnBee(const Prefab& tpl) {
  if (!canSpawnBee || !tpl) return;
  GameObject* bee = Instantiate(tpl, transform().Position(), 0.f, &transform());
  Vector2 p = bee->transform.Position();
  // The bee starts at world x 0 wherever the platform is, keeping the platform's height. Its Start
  // then picks a random x if it has both patrol points.
  bee->transform.SetPosition({0.f, p.y});
  spawnedBee = bee->GetComponentInChildren<Enemy>(true);
}

void DropperPlatform::SpawnBlocker(float minPosX, float maxPosX, const Prefab& tpl) {
  if (!canSpawnBlocker || !tpl) return;
  std::optional<float> x = FindSuitablePositionX(minPosX, maxPosX);
  if (!x) return;
  GameObject* parent = blockerParent ? blockerParent.Get() : gameObject();
  GameObject* b = Instantiate(tpl, parent->transform.Position(), 0.f, &parent->transform);
  // Set after creation because x is a world position, while the height comes from the parent.
  b->transform.SetPosition({*x, b->transform.Position().y});
  spawnedElements->push_back(b);
}

void DropperPlatform::SpawnCoins(float minPosX, float maxPosX, int coinsAmmount,
                                 const Prefab& tpl) {
  if (!canSpawnPickups || !tpl) return;
  GameObject* parent = pickupsParent ? pickupsParent.Get() : gameObject();
  for (int i = 0; i < coinsAmmount; ++i) {
    std::optional<float> x = FindSuitablePositionX(minPosX, maxPosX);
    // Each coin has its own set of draws, so one failure doesn't end the loop. Placed coins join
    // the list at once and keep later ones at a distance.
    if (!x) continue;
    GameObject* c = Instantiate(tpl, parent->transform.Position(), 0.f, &parent->transform);
    c->transform.SetPosition({*x, c->transform.Position().y});
    spawnedElements->push_back(c);
  }
}

bool DropperPlatform::SpawnPickup(float minPosX, float maxPosX, const Prefab& tpl) {
  if (!canSpawnPickups || !tpl) return false;
  std::optional<float> x = FindSuitablePositionX(minPosX, maxPosX);
  if (!x) return false;
  GameObject* parent = pickupsParent ? pickupsParent.Get() : gameObject();
  GameObject* p = Instantiate(tpl, {*x, parent->transform.Position().y}, 0.f, &parent->transform);
  spawnedElements->push_back(p);
  return true;
}

void DropperPlatform::PopPlatform() {
  if (popped) return;
  // Set before anything is handed over, so a call made from within the collection below returns at
  // once.
  popped = true;
  if (GameObject* l = leftPlatformElement.Get()) l->SetActive(false);
  if (GameObject* r = rightPlatformElement.Get()) r->SetActive(false);
  // The bee is thrown away from world x 0: right when it is beyond 0, left otherwise, 0 included.
  // Die ignores a bee that is already dead.
  if (Enemy* bee = spawnedBee.Get())
    bee->Die(bee->transform().Position().x > 0.f ? Direction::Right : Direction::Left);
  if (spawnedElements) {
    for (const auto& e : *spawnedElements) {
      GameObject* g = e.Get();
      if (!g) continue;
      // Only a PickUp on the element's own object counts; an element without one, such as a plain
      // blocker, is destroyed.
      if (auto* p = g->GetComponent<PickUp>()) {
        player.CollectPickup(*p);
      } else {
        Destroy(g);
      }
    }
  }
  if (ParticleSystem* ps = popParticle.Get()) ps->Play();
}

void DropperPlatform::OnPlayerExitElementCollision(GameObject* element) {
  auto* walker = dynamic_cast<IPlatformWalker*>(&player);
  if (!walker || !element) return;
  Direction d = walker->CurrentMovementDirection();
  float x = walker->WalkerX();
  GameObject* l = leftPlatformElement.Get();
  GameObject* r = rightPlatformElement.Get();
  // Leaving a half toward the hole opens the way down, once the character is over the hole; a
  // contact that ends while it still stands on solid ground (a landing bounce, halves that
  // touch) keeps the ground.
  const bool overHole = x > HoleLeftX() && x < HoleRightX();
  // The half being left must lie behind the movement. With a hole from -1 to 1, leaving the left
  // half while moving right opens the hole at x 0.2 but not at -1.3.
  bool intoHole = overHole && ((d == Direction::Right && element == l) ||
                               (d == Direction::Left && element == r));
  if (!intoHole) return;
  // Both halves lose their collider, so the falling character can't catch on the far edge either.
  SetColliderEnabled(l, false);
  SetColliderEnabled(r, false);
}
