/*
 * Grows a vertical column of pieces from lastPlatformHeight, the frontier that a new piece starts
 * from and then raises by its gap and, for structures, its own height. Generate() chooses the gap
 * and the kind; the generating methods append what they place to generatedObjects and report it
 * through OnPieceGenerated, while Trash() takes pieces off the front of the same queue. The score,
 * kept from the player's greatest height, decides when a coin field is due and how fast the gas
 * climbs. isPlatformAfterStructure carries over from one piece to the next, so that a structure is
 * followed by a wide gap.
 */
#include "Managers/GameManagers/JumperGameManager.h"

#include <algorithm>
#include <cmath>

#include "Environment/BrokenPlatform.h"
#include "Environment/Enemy.h"
#include "Environment/HorizontalPlatform.h"
#include "Environment/Structure.h"
#include "Environment/SwitchingPlatform.h"
#include "Managers/AudioManager.h"
#include "ScriptableObjects/EnvironmentPacket.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WeightedPick.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

// The switch has no default, so a compiler that checks enum switches can point out a new kind
// without a name; a value outside the enum yields "?".
const char* JumperGameManager::PieceKindName(PieceKind kind) {
  switch (kind) {
    case PieceKind::Static:
      return "Static";
    case PieceKind::Broken:
      return "Broken";
    case PieceKind::Short:
      return "Short";
    case PieceKind::Moving:
      return "Moving";
    case PieceKind::Shifting:
      return "Shifting";
    case PieceKind::Enemy:
      return "Enemy";
    case PieceKind::CoinField:
      return "CoinField";
  }
  return "?";
}

float JumperGameManager::LowerEdge() const { return HeightOf(lowerCameraBound); }
float JumperGameManager::UpperEdge() const { return HeightOf(upperCameraBound); }

// sectorScores needs at least two entries here. The first coin field falls due at a score drawn
// from sectorScores[1] up to coinSpawnRange above it, so none comes before that sector score is
// reached.
void JumperGameManager::Start() {
  GameManager::Start();
  gasSpeed = tuning.startingGasSpeed;
  float from = static_cast<float>(sectorScores[1]);
  nextCoinsHeight = Random::Default().Range(from, from + tuning.coinSpawnRange);
}

void JumperGameManager::Update() {
  GameManager::Update();
  if (!started) return;
  MoveGas();
  if (GameObject* p = player.Get()) {
    int h = static_cast<int>(p->transform.Position().y * scoreMultiplayer);
    // The score is a high-water mark: falling back down never lowers it, and the cast above drops
    // the fraction of a point.
    score = std::max(score, h);
  }
}

void JumperGameManager::MoveGas() {
  GameObject* g = gas.Get();
  if (!g) return;
  Vector2 pos = g->transform.Position();
  // The gas climbs at its own speed but is pulled up to 5 units below the view's lower edge when
  // it trails further, so a fast player cannot leave it behind for good.
  float y = std::max(pos.y + gasSpeed * gameSpeedFactor * Time::DeltaTime(), LowerEdge() - 5.f);
  g->transform.SetPosition({pos.x, y});
  g->transform.SetDepth(0.f);
  float last = static_cast<float>(sectorScores.back());
  // Speed rises linearly with the score and stops at the target once the last sector score is
  // reached. With the default tuning, half of that score gives 1.1 + 0.67 * 0.5 = 1.435. The new
  // value takes effect in the next frame, as this frame's move is already done.
  gasSpeed = tuning.startingGasSpeed + (tuning.targetGasSpeed - tuning.startingGasSpeed) *
                                           std::min(static_cast<float>(score) / last, 1.f);
}

void JumperGameManager::GenerateInitialScenery() {
  ClearGeneratedObjects();
  if (GameObject* bg = backgroundParent.Get()) {
    for (auto& ch : bg->Children()) Destroy(ch.get());
    if (environmentSkin && environmentSkin->backgroundPrefab)
      Instantiate(environmentSkin->backgroundPrefab, bg->transform.Position(), 0.f, &bg->transform);
  }
  // Forgotten before the scenery is rebuilt, so a skin without scenery or a scenery without a
  // "Cat" child leaves the reference empty and HandleCat() ends at once.
  cat.Reset();
  if (GameObject* parent = startingSceneryParent.Get()) {
    for (auto& ch : parent->Children()) Destroy(ch.get());
    if (environmentSkin && environmentSkin->jumperStartingSceneryPrefab) {
      GameObject* scenery = Instantiate(environmentSkin->jumperStartingSceneryPrefab,
                                        parent->transform.Position(), 0.f, &parent->transform);
      for (auto& ch : scenery->Children())
        if (ch->CompareTag("Cat")) {
          cat = ch.get();
          // Sinks the cat by exactly the distance HandleCat() later raises it; both use
          // catHideDepth and must keep doing so.
          ch->transform.Translate({0.f, -catHideDepth});
          break;
        }
    }
  }
}

void JumperGameManager::StartGame() {
  GameManager::StartGame();
  StartRoutine(HandleCat());
}

// Raises the cat at 5 units per second, so the 2.5 units of catHideDepth take about half a second,
// then plays its animation and sound once. The last step is not clamped, so the cat may end up to
// one frame's step too high.
Routine JumperGameManager::HandleCat() {
  co_await NextFrame();
  float total = 0.f;
  for (;;) {
    // Looked up anew after every wait, because the scenery holding the cat can be replaced between
    // two frames.
    GameObject* c = cat.Get();
    if (!c) co_return;
    float step = 5.f * Time::DeltaTime();
    c->transform.Translate({0.f, step});
    total += step;
    if (total >= catHideDepth) {
      if (auto* a = c->GetComponent<Animator>()) a->SetTrigger("fart");
      AudioManager::PlaySound("fart");
      co_return;
    }
    co_await NextFrame();
  }
}

void JumperGameManager::Generate() {
  // Lets the frontier run just past the top of the view: nothing is made while it is 2 units or
  // more above the upper edge. One call makes one piece at most, so a larger shortfall is filled
  // over several calls.
  if (!(lastPlatformHeight < UpperEdge() + 2.f)) return;
  Sector sector = GetCurrentSector();
  int s = static_cast<int>(sector);
  float deltaY =
      Random::Default().Range(tuning.minPlatformDistances[s], tuning.maxPlatformDistances[s]);
  // The widest gap of the last table row (3.0 by default) replaces the drawn one after a
  // structure, and also while the queue holds exactly one object.
  if (generatedObjects.size() == 1 || isPlatformAfterStructure)
    deltaY = tuning.maxPlatformDistances[3];
  // A due coin field goes ahead of the enemy roll. Both sides are in score units, not world
  // height.
  if (nextCoinsHeight <= static_cast<float>(score)) {
    GenerateCoinField(deltaY);
    return;
  }
  // The draw starts at 1, so a chance of 0 can never pass. A chance of 0.04 passes for r from 1 to
  // 4, a slice 3 wide out of a range 100 wide.
  float r = Random::Default().Range(1.f, 101.f);
  if (r / 100.f <= tuning.enemyChances[s])
    GenerateEnemy(sector, deltaY);
  else
    GeneratePlatform(sector, deltaY);
}

JumperGameManager::PlatformType JumperGameManager::RandomizePlatformType(Sector sector) {
  // The table's order differs from the enum's: index 2 is Moving and 3 is Short, while the enum
  // has Short = 2 and Moving = 3. Casting the picked index straight to PlatformType would swap the
  // two.
  static constexpr PlatformType byIndex[5] = {PlatformType::Static, PlatformType::Broken,
                                              PlatformType::Moving, PlatformType::Short,
                                              PlatformType::Shifting};
  std::optional<size_t> i = WeightedPick::Pick(tuning.platformChances[static_cast<size_t>(sector)],
                                               Random::Default(), WeightedPick::Draw::WholePercent);
  return i ? byIndex[*i] : PlatformType::Static;
}

// Returns a pointer to one of this manager's own prefab members, or null when the chosen prefab is
// not set. If the weighted pick yields nothing, the small fly boost stands in.
const Prefab* JumperGameManager::GetPickUp(Sector sector) {
  const Prefab* byIndex[5] = {&smallFlyBoostPrefab, &lowerLavaBoostPrefab, &jumpBoostPrefab,
                              &bigFlyBoostPrefab, &shiledBoostPrefab};
  std::optional<size_t> i = WeightedPick::Pick(tuning.pickUpChances[static_cast<size_t>(sector)],
                                               Random::Default(), WeightedPick::Draw::Chance);
  if (i) return *byIndex[*i] ? byIndex[*i] : nullptr;
  return smallFlyBoostPrefab ? &smallFlyBoostPrefab : nullptr;
}

namespace {
void SetSprite(GameObject* g, const SpritePtr& sprite) {
  // A skin without this sprite leaves the prefab's own look in place.
  if (!sprite) return;
  if (auto* sr = g->GetComponent<SpriteRenderer>()) sr->sprite = sprite;
}
PickUpType TypeOf(GameObject* g) {
  auto* p = g ? g->GetComponent<PickUp>() : nullptr;
  // coin is also the answer for no object or no PickUp component, so listeners must read hasPickUp
  // before trusting the type.
  return p ? p->pickUpType : PickUpType::coin;
}
}  // namespace

// Places one platform at the raised frontier, dresses it in the skin, and may hang one extra on
// it: a pickup, a key or a seasonal token, never two.
void JumperGameManager::GeneratePlatform(Sector sector, float deltaY) {
  float before = lastPlatformHeight;
  lastPlatformHeight += deltaY;
  PlatformType kind = RandomizePlatformType(sector);
  Random& rnd = Random::Default();
  Transform* parent = generationParent ? &generationParent->transform : nullptr;
  GameObject* piece = nullptr;
  PieceKind pieceKind = PieceKind::Static;
  switch (kind) {
    case PlatformType::Static:
    case PlatformType::Short: {
      float x = rnd.Range(MaxLeftX(), MaxRightX());
      bool isStatic = kind == PlatformType::Static;
      piece = Instantiate(isStatic ? staticPlatformPrefab : shortPlatformPrefab,
                          {x, lastPlatformHeight}, 0.f, parent);
      if (environmentSkin)
        SetSprite(piece,
                  isStatic ? environmentSkin->staticPlatform : environmentSkin->shortPlatform);
      pieceKind = isStatic ? PieceKind::Static : PieceKind::Short;
      break;
    }
    case PlatformType::Broken: {
      float x = rnd.Range(MaxLeftX(), MaxRightX());
      piece = Instantiate(brokenPlatformPrefab, {x, lastPlatformHeight}, 0.f, parent);
      if (environmentSkin) {
        SetSprite(piece, environmentSkin->brokenPlatform);
        if (auto* a = piece->GetComponent<Animator>();
            a && environmentSkin->brokenPlatformAnimator) {
          a->SetController(environmentSkin->brokenPlatformAnimator);
          a->Rebind();
        }
      }
      pieceKind = PieceKind::Broken;
      break;
    }
    case PlatformType::Moving: {
      float leftEdge = leftCameraBound ? leftCameraBound->transform.Position().x : 0.f;
      // The left end lies no further right than the middle of the view, and the span is capped by
      // what remains, so the right end stays within MaxRightX(). With viewWidth 6, left -1 and a
      // right limit of 2.5, the span is 1.5 to 3.5 and the right end 0.5 to 2.5.
      float left = rnd.Range(MaxLeftX(), leftEdge + viewWidth / 2.f);
      float span = rnd.Range(viewWidth / 4.f, MaxRightX() - left);
      piece = Instantiate(movingPlatformPrefab, {left, lastPlatformHeight}, 0.f, parent);
      if (auto* h = piece->GetComponent<HorizontalPlatform>()) {
        h->left = left;
        h->right = left + span;
        h->init = true;
      }
      if (environmentSkin) SetSprite(piece, environmentSkin->movingPlatform);
      pieceKind = PieceKind::Moving;
      break;
    }
    case PlatformType::Shifting: {
      float x = rnd.Range(MaxLeftX(), MaxRightX());
      piece = Instantiate(shiftingPlatformPrefab, {x, lastPlatformHeight}, 0.f, parent);
      if (auto* sw = piece->GetComponent<SwitchingPlatform>()) sw->Init(MaxLeftX(), MaxRightX());
      if (environmentSkin) SetSprite(piece, environmentSkin->shiftingPlatform);
      pieceKind = PieceKind::Shifting;
      break;
    }
  }
  // Queued before the extras are rolled, so the size() > 3 test below counts this piece: a pickup
  // needs at least three others in the queue.
  generatedObjects.push_back(piece);

  GameObject* placed = nullptr;
  Vector2 at = piece->transform.Position() + Vector2{0.f, 0.45f};
  float v = rnd.Value();
  // A passed pickup roll uses up this platform's turn even if nothing gets placed; key and token
  // are considered only when the roll fails.
  if (v < tuning.pickUpChance) {
    const Prefab* tpl = GetPickUp(sector);
    if (tpl && generatedObjects.size() > 3) placed = Instantiate(*tpl, at, 0.f, &piece->transform);
  } else if (ShouldSpawnKey()) {
    if (keyPrefab) placed = Instantiate(keyPrefab, at, 0.f, &piece->transform);
    // Set even without a key prefab, so the key counts as handled either way; the token height
    // below advances on the same terms.
    hasSpawnedKey = true;
  } else if (ShouldSpawnSeasonalToken()) {
    if (seasonalTokenPrefab) placed = Instantiate(seasonalTokenPrefab, at, 0.f, &piece->transform);
    nextSeasonalTokenSpawnHeight +=
        rnd.Range(minMaxSeasonalTokenScoreDist.x, minMaxSeasonalTokenScoreDist.y);
  }
  isPlatformAfterStructure = false;

  GeneratedPiece info{pieceKind, before, deltaY, sector, placed != nullptr, TypeOf(placed), piece};
  OnPieceGenerated.Raise(info);
}

void JumperGameManager::GenerateEnemy(Sector sector, float deltaY) {
  if (enemyStructures.empty()) {
    // Without enemy structures the same gap goes to an ordinary platform, so the column still
    // grows in this call.
    GeneratePlatform(sector, deltaY);
    return;
  }
  float before = lastPlatformHeight;
  Random& rnd = Random::Default();
  const Prefab& tpl =
      enemyStructures[static_cast<size_t>(rnd.Range(0, static_cast<int>(enemyStructures.size())))];
  Transform* parent = generationParent ? &generationParent->transform : nullptr;
  // Created at x = 0 first because the width can only be read from the instance; the final x is
  // set below.
  GameObject* piece = Instantiate(tpl, {0.f, lastPlatformHeight + deltaY}, 0.f, parent);
  if (auto* enemy = piece->GetComponentInChildren<Enemy>(true))
    enemy->SetSpeedFactor(sector == Sector::Normal ? 0.85f : sector == Sector::Hard ? 1.f : 0.75f);
  auto* structure = piece->GetComponent<Structure>();
  float w = structure ? structure->Width() : 0.f;
  float leftEdge = leftCameraBound ? leftCameraBound->transform.Position().x : 0.f;
  float rightEdge = rightCameraBound ? rightCameraBound->transform.Position().x : 0.f;
  // Keeps the full width inside the padded view. With edges at -3 and 3, padding 0.25 and width 2,
  // x lies between -1.75 and 1.75.
  float x = rnd.Range(leftEdge + cameraPadding + w / 2.f, rightEdge - cameraPadding - w / 2.f);
  piece->transform.SetPosition({x, lastPlatformHeight + deltaY});
  if (structure && environmentSkin) structure->SwapSkin(environmentSkin->staticPlatform);
  float top = structure && structure->topEnd ? structure->topEnd->transform.LocalPosition().y : 0.f;
  // The frontier moves to half a unit below the structure's top end. From 10 with gap 3 and top 4
  // it becomes 16.5; without a top end only the gap less 0.5 counts.
  lastPlatformHeight += top + deltaY - 0.5f;
  generatedObjects.push_back(piece);
  isPlatformAfterStructure = true;

  GeneratedPiece info{PieceKind::Enemy, before, deltaY, sector, false, PickUpType::coin, piece};
  OnPieceGenerated.Raise(info);
}

void JumperGameManager::GenerateCoinField(float deltaY) {
  if (coinStructures.empty()) {
    // Pushes the threshold on although nothing was placed; otherwise a score past it would send
    // every later Generate() call back here and the column would stop growing.
    RandomizeNextCoinsHeight(30.f * lastPlatformHeight);
    return;
  }
  float before = lastPlatformHeight;
  Sector sector = GetCurrentSector();
  Random& rnd = Random::Default();
  const Prefab& tpl =
      coinStructures[static_cast<size_t>(rnd.Range(0, static_cast<int>(coinStructures.size())))];
  Transform* parent = generationParent ? &generationParent->transform : nullptr;
  GameObject* piece = Instantiate(tpl, {0.f, lastPlatformHeight + deltaY}, 0.f, parent);
  auto* structure = piece->GetComponent<Structure>();
  float top = structure && structure->topEnd ? structure->topEnd->transform.LocalPosition().y : 0.f;
  lastPlatformHeight += top + deltaY - 2.f;
  // Must follow the frontier update, since the next threshold is counted from the field's top: a
  // frontier of 17 gives 510 up to 2010 with the default range.
  RandomizeNextCoinsHeight(30.f * lastPlatformHeight);
  generatedObjects.push_back(piece);
  isPlatformAfterStructure = true;

  GeneratedPiece info{PieceKind::CoinField, before, deltaY, sector, false, PickUpType::coin, piece};
  OnPieceGenerated.Raise(info);
}

void JumperGameManager::RandomizeNextCoinsHeight(float min) {
  nextCoinsHeight = Random::Default().Range(min, min + tuning.coinSpawnRange);
}

// Handles one entry per call and looks only at the front, which suffices because pieces are queued
// from bottom to top. An entry whose object is already gone is just dropped.
void JumperGameManager::Trash() {
  if (generatedObjects.empty()) return;
  GameObject* oldest = generatedObjects.front().Get();
  if (!oldest) {
    generatedObjects.pop_front();
    return;
  }
  if (oldest->transform.Position().y < LowerEdge() - 30.f) {
    generatedObjects.pop_front();
    Destroy(oldest);
  }
}
