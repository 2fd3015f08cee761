/*
 * Lays the platforms of a downward run, scrolls the camera and scores the player's depth. Generate
 * compares the shared frontier `lastPlatformHeight` with the lower edge of the view, and
 * GeneratePlatform moves it down and fills the new platform. The score sets the camera speed and
 * the hole width, while the frontier's own depth sets the sector whose chance tables are used.
 * Pieces enter `generatedObjects` at the back, and Trash takes them from the front.
 */
#include "Managers/GameManagers/DropperGameManager.h"

#include <algorithm>
#include <cmath>

#include "Camera/DropperCameraMovement.h"
#include "Environment/Dropper/DropperPlatform.h"
#include "Environment/Dropper/MovingDropperPlatform.h"
#include "Managers/AudioManager.h"
#include "ScriptableObjects/EnvironmentPacket.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WeightedPick.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

using namespace qf;

const char* DropperGameManager::PlatformTypeName(PlatformType kind) {
  return kind == PlatformType::Moving ? "Moving" : "Static";
}

float DropperGameManager::LowerEdge() const { return HeightOf(lowerCameraBound); }
float DropperGameManager::UpperEdge() const { return HeightOf(upperCameraBound); }

void DropperGameManager::Start() {
  GameManager::Start();
  speed = tuning.startingCameraSpeed;
}

void DropperGameManager::Update() {
  GameManager::Update();
  // The base update has already run, so platforms are laid below the view even before the start.
  // Only the camera and the score wait here, and they also stop while the speed factor is 0, as
  // after a death.
  if (!started || gameSpeedFactor == 0.f) return;
  MoveCamera();
  if (GameObject* p = player.Get()) {
    // Down is negative y, hence the sign: y = -20 at 30 points per unit scores 600. The maximum
    // keeps the score from falling when the player moves back up.
    int h = static_cast<int>(-p->transform.Position().y * scoreMultiplayer);
    score = std::max(score, h);
  }
}

// Two straight ramps, then a constant. With the defaults, 2500 gives 1.3 + 0.3 × 0.5 = 1.45, 12500
// gives 1.6 + 0.4 × 0.5 = 1.8, and 20000 or more gives 2. When both limits are equal the second
// branch cannot be reached, so its divisor is not 0 there.
float DropperGameManager::CameraSpeedFor(int s) const {
  const GeneratorTuning& t = tuning;
  const float fs = static_cast<float>(s);
  if (s < t.fastCameraAcceerationScore)
    return t.startingCameraSpeed + (t.targetSlowAccelerationCameraSpeed - t.startingCameraSpeed) *
                                       fs / static_cast<float>(t.fastCameraAcceerationScore);
  if (s < t.noCameraAcceerationScore)
    return t.targetSlowAccelerationCameraSpeed +
           (t.targetFastAccelerationCameraSpeed - t.targetSlowAccelerationCameraSpeed) *
               (fs - static_cast<float>(t.fastCameraAcceerationScore)) /
               static_cast<float>(t.noCameraAcceerationScore - t.fastCameraAcceerationScore);
  return t.targetFastAccelerationCameraSpeed;
}

float DropperGameManager::HoleSizeFor(int s) const {
  const GeneratorTuning& t = tuning;
  // Capped at 1, so the hole stops shrinking at the target score. With the defaults, 5000 gives
  // 0.83 + 0.5 × 0.5 = 1.08 and 10000 or more gives 0.83.
  float f = std::min(static_cast<float>(s) / static_cast<float>(t.targetHoleSizeScore), 1.f);
  return t.targetHoleSize + (t.startingHoleSize - t.targetHoleSize) * (1.f - f);
}

void DropperGameManager::MoveCamera() {
  speed = CameraSpeedFor(score);
  if (DropperCameraMovement* cam = dropperCamera.Get())
    cam->Move(speed * gameSpeedFactor * Time::DeltaTime());
}

// Runs again at each change of environment, so it removes what the previous one built before
// building anew. Clearing the pieces also returns the frontier to the starting height, and
// Generate lays the platforms again from there.
void DropperGameManager::GenerateInitialScenery() {
  ClearGeneratedObjects();
  if (SpriteRenderer* cat = catPlatform.Get();
      cat && environmentSkin && environmentSkin->movingPlatform)
    cat->sprite = environmentSkin->movingPlatform;
  if (GameObject* bg = backgroundParent.Get()) {
    for (auto& ch : bg->Children()) Destroy(ch.get());
    if (environmentSkin && environmentSkin->backgroundPrefab)
      Instantiate(environmentSkin->backgroundPrefab, bg->transform.Position(), 0.f, &bg->transform);
  }
  // Forgets the old platform first, so that StartGame cannot pop it when no new one gets made.
  startingPlatform.Reset();
  if (GameObject* parent = startingSceneryParent.Get()) {
    for (auto& ch : parent->Children()) Destroy(ch.get());
    if (startingPlatformPrefab) {
      GameObject* g = Instantiate(startingPlatformPrefab, parent->transform.Position(), 0.f,
                                  &parent->transform);
      if (auto* p = g->GetComponent<DropperPlatform>()) {
        startingPlatform = p;
        p->Init(environmentSkin ? environmentSkin->longStaticPlatform : SpritePtr{}, std::nullopt);
      }
    }
  }
}

void DropperGameManager::StartGame() {
  GameManager::StartGame();
  if (DropperPlatform* p = startingPlatform.Get()) p->PopPlatform();
  SpriteRenderer* cat = catPlatform.Get();
  // Without the cat nothing below runs, the gas's slide included.
  if (!cat) return;
  Transform* t = &cat->transform();
  // The callbacks hold Refs and look the objects up when they fire, because the cat or the gas may
  // be gone by then.
  Ref<GameObject> catObject = cat->gameObject();
  Ref<GameObject> gasObject = gas;
  auto seq = Tweens::MakeSequence();
  seq->Append(Tweens::MoveX(t, 4.f, 3.f));
  seq->InsertCallback(1.f, [catObject] {
    if (GameObject* c = catObject.Get())
      if (auto* a = c->GetComponentInChildren<Animator>()) a->SetTrigger("fart");
    AudioManager::PlaySound("fart");
  });
  seq->InsertCallback(3.f, [gasObject] {
    if (GameObject* g = gasObject.Get())
      Tweens::LocalMove(&g->transform, {g->transform.LocalPosition().x, 0.f}, 1.5f);
  });
  seq->OnComplete([catObject] {
    if (GameObject* c = catObject.Get()) Destroy(c);
  });
}

void DropperGameManager::Generate() {
  // Keeps the frontier about 5 units below the view: with the lower edge at -20, a platform is
  // laid while the frontier is above -25. A frontier further behind catches up by one platform per
  // call.
  if (!(lastPlatformHeight > LowerEdge() - 5.f)) return;
  Sector sector = GetCurrentSector();
  Random& rnd = Random::Default();
  float gap;
  if (rnd.Value() < PlatformDistanceData::BigGapChance) {
    gap = rnd.Range(PlatformDistanceData::MinBigGap, PlatformDistanceData::MaxBigGap);
  } else {
    // The table defaults to zeros and must be filled before generation starts, since a gap of 0
    // would leave the frontier where it is.
    const PlatformDistanceData& d = tuning.platformDistances[static_cast<size_t>(sector)];
    if (rnd.Value() < d.LowerRangeChance())
      gap = rnd.Range(d.LowerRangeMin(), d.LowerRangeMax());
    else
      gap = rnd.Range(d.UpperRangeMin(), d.UpperRangeMax());
  }
  GeneratePlatform(sector, gap);
}

DropperGameManager::PlatformType DropperGameManager::RandomizePlatformType(Sector sector) {
  std::optional<size_t> i = WeightedPick::Pick(tuning.platformChances[static_cast<size_t>(sector)],
                                               Random::Default(), WeightedPick::Draw::Chance);
  // No pick from the table counts as a static platform, so there is always something to lay.
  if (!i) return PlatformType::Static;
  return *i == 0 ? PlatformType::Static : PlatformType::Moving;
}

// The array has to keep the index order of `pickUpChances`. Null means that nothing was picked or
// that the picked kind has no prefab.
const Prefab* DropperGameManager::GetPickUp(Sector sector) {
  const Prefab* byIndex[3] = {&shieldPickupPrefab, &lavaLowerPickupPrefab, &crusherPickupPrefab};
  std::optional<size_t> i = WeightedPick::Pick(tuning.pickUpChances[static_cast<size_t>(sector)],
                                               Random::Default(), WeightedPick::Draw::Chance);
  if (!i) return nullptr;
  return *byIndex[*i] ? byIndex[*i] : nullptr;
}

void DropperGameManager::GeneratePlatform(Sector sector, float deltaY) {
  GeneratedPiece info;
  info.frontierBefore = lastPlatformHeight;
  info.gap = deltaY;
  info.sector = sector;
  // The frontier moves before the piece is made, because the piece is placed at the new height:
  // from -10 with a gap of 1.5 it lies at -11.5.
  lastPlatformHeight -= deltaY;
  PlatformType kind = RandomizePlatformType(sector);
  Random& rnd = Random::Default();
  float x = rnd.Range(MaxLeftX(), MaxRightX());
  float hole = HoleSizeFor(score);
  Transform* parent = generationParent ? &generationParent->transform : nullptr;
  bool moving = kind == PlatformType::Moving;
  GameObject* piece = Instantiate(moving ? movingPlatformPrefab : staticPlatformPrefab,
                                  {x, lastPlatformHeight}, 0.f, parent);
  info.kind = kind;
  info.x = x;
  info.hole = hole;
  info.object = piece;
  auto* platform = piece->GetComponent<DropperPlatform>();
  // A prefab without the platform component gets no contents, but it is still queued so that Trash
  // can remove it, and still reported.
  if (!platform) {
    generatedObjects.push_back(piece);
    OnPieceGenerated.Raise(info);
    return;
  }
  SpritePtr sprite;
  if (environmentSkin)
    sprite = moving ? environmentSkin->longMovingPlatform : environmentSkin->longStaticPlatform;
  platform->Init(sprite, hole);
  if (auto* m = dynamic_cast<MovingDropperPlatform*>(platform)) {
    m->maxLeft = MaxLeftX();
    m->maxRight = MaxRightX();
  }
  const size_t s = static_cast<size_t>(sector);
  // A bee takes the platform for itself: this path returns before the blocker, pickups and coins.
  if (platform->CanSpawnBee() && rnd.Value() < tuning.enemyChances[s]) {
    platform->SpawnBee(beeStructerPrefab);
    info.bee = true;
    generatedObjects.push_back(piece);
    OnPieceGenerated.Raise(info);
    return;
  }
  const float minX = MaxLeftX() + 0.5f, maxX = MaxRightX() - 0.5f;
  // Spawning can place nothing, so the counts before and after tell whether an element was added.
  // The list itself may not exist yet.
  auto placed = [platform] {
    return platform->spawnedElements ? platform->spawnedElements->size() : size_t{0};
  };
  if (platform->CanSpawnBlocker() && rnd.Value() < tuning.blockerChances[s]) {
    size_t before = placed();
    platform->SpawnBlocker(minX, maxX, blockerPrefab);
    info.blocker = placed() > before;
    // Like the halves, the blocker wears the environment's look.
    if (info.blocker && environmentSkin && environmentSkin->blocker)
      if (GameObject* b = platform->spawnedElements->back().Get())
        for (auto* sr : b->GetComponentsInChildren<SpriteRenderer>(true))
          sr->sprite = environmentSkin->blocker;
  }
  if (platform->CanSpawnPickups()) {
    float v = rnd.Value();
    // One roll decides between a pickup and the rest. A key is considered only when the pickup
    // roll misses, and a token only when no key is due. A hit without a usable prefab leaves the
    // platform without any of the three.
    if (v < tuning.pickUpChance) {
      if (const Prefab* tpl = GetPickUp(sector)) {
        if (platform->SpawnPickup(minX, maxX, *tpl)) {
          info.hasPickUp = true;
          auto* p = platform->spawnedElements->back()->GetComponent<PickUp>();
          info.pickUp = p ? p->pickUpType : PickUpType::shield;
        }
      }
    } else if (ShouldSpawnKey()) {
      // A key that could not be placed leaves the flag false, so a later platform tries again.
      hasSpawnedKey = platform->SpawnPickup(minX, maxX, keyPrefab);
      info.key = hasSpawnedKey;
    } else if (ShouldSpawnSeasonalToken()) {
      if (platform->SpawnPickup(minX, maxX, seasonalTokenPrefab)) {
        // Counted from the previous threshold, not from the score: 800 plus a draw of 3000 gives
        // 3800, even if the score is already 900. It stays put when the token was not placed.
        nextSeasonalTokenSpawnHeight +=
            rnd.Range(minMaxSeasonalTokenScoreDist.x, minMaxSeasonalTokenScoreDist.y);
        info.token = true;
      }
    }
    // Coins are rolled whether or not the platform got a pickup, and each one draws its own size.
    int n = rnd.Range(0, tuning.platformMaxCoins + 1);
    for (int i = 0; i < n; ++i) {
      bool big = rnd.Value() < tuning.platformBigCoinChance;
      size_t before = placed();
      platform->SpawnCoins(minX, maxX, 1, big ? bigCoinPrefab : coinPrefab);
      if (placed() > before) (big ? info.bigCoins : info.coins) += 1;
    }
  }
  generatedObjects.push_back(piece);
  OnPieceGenerated.Raise(info);
}

void DropperGameManager::Trash() {
  if (generatedObjects.empty()) return;
  GameObject* oldest = generatedObjects.front().Get();
  // An object already destroyed elsewhere leaves an empty Ref, which must be dropped or it would
  // block the queue.
  if (!oldest) {
    generatedObjects.pop_front();
    return;
  }
  // Only the oldest piece is checked. With the upper edge at -30, it goes once it lies above -20.
  if (oldest->transform.Position().y > UpperEdge() + 10.f) {
    generatedObjects.pop_front();
    Destroy(oldest);
  }
}
