#pragma once
#include <array>

#include "Environment/PickUp.h"
#include "Managers/GameManagers/GameManager.h"
#include "engine/render/Sprite.h"

namespace qf {
class SpriteRenderer;
}
class DropperCameraMovement;
class DropperPlatform;

// The run manager of the downward mode: the character starts on a platform that pops when the
// run starts, the cat drives off, the gas slides into the top of the view, and the camera scrolls
// down ever faster while the generator lays wide platforms with a hole below the view (at most
// one per frame) and trashes those far above it. Holes shrink with the score.
class DropperGameManager : public GameManager {
 public:
  using GameManager::GameManager;
  enum class PlatformType { Static = 0, Moving = 1 };

  // Vertical gap data of one sector.
  class PlatformDistanceData {
   public:
    static inline float BigGapChance = 0.02f;
    static inline float MinBigGap = 1.96f;
    static inline float MaxBigGap = 2.22f;
    float lowerRangeChance = 0.f;
    float lowerRangeMin = 0.f, lowerRangeMax = 0.f;
    float upperRangeMin = 0.f, upperRangeMax = 0.f;

    float LowerRangeChance() const { return lowerRangeChance; }
    float LowerRangeMin() const { return lowerRangeMin; }
    float LowerRangeMax() const { return lowerRangeMax; }
    float UpperRangeMin() const { return upperRangeMin; }
    float UpperRangeMax() const { return upperRangeMax; }
  };

  // The generator's designer values (assets/dropper.json: its "generator" section and its gap
  // table); the defaults are the game's. The scene builder sets them before the first frame and
  // the designers' reload replaces them whole. Per-sector tables are indexed by Sector.
  struct GeneratorTuning {
    float startingCameraSpeed = 1.3f;
    float targetSlowAccelerationCameraSpeed = 1.6f;
    int fastCameraAcceerationScore = 5000;
    float targetFastAccelerationCameraSpeed = 2.f;
    int noCameraAcceerationScore = 20000;
    float startingHoleSize = 1.33f;
    float targetHoleSize = 0.83f;
    int targetHoleSizeScore = 10000;
    int platformMaxCoins = 2;
    float platformBigCoinChance = 0.05f;
    float pickUpChance = 0.12f;
    std::array<float, 4> enemyChances{0.f, 0.05f, 0.1f, 0.12f};
    std::array<float, 4> blockerChances{0.f, 0.053f, 0.22f, 0.27f};
    std::array<PlatformDistanceData, 4> platformDistances{};
    // Index order of a sector's platform mix: Static, Moving.
    std::array<std::array<float, 2>, 4> platformChances{
        {{1.f, 0.f}, {0.9f, 0.1f}, {0.85f, 0.15f}, {0.85f, 0.15f}}};
    // Index order of a sector's pickup mix: shield, lower lava, crusher.
    std::array<std::array<float, 3>, 4> pickUpChances{
        {{0.97f, 0.f, 0.03f}, {0.78f, 0.2f, 0.02f}, {0.7f, 0.28f, 0.02f}, {0.7f, 0.28f, 0.02f}}};
  };

  qf::Ref<DropperCameraMovement> dropperCamera;
  qf::Ref<qf::SpriteRenderer> catPlatform;
  qf::Prefab startingPlatformPrefab, staticPlatformPrefab, movingPlatformPrefab;
  qf::Prefab blockerPrefab, beeStructerPrefab;
  qf::Prefab shieldPickupPrefab, lavaLowerPickupPrefab, crusherPickupPrefab;
  qf::Prefab coinPrefab, bigCoinPrefab;
  GeneratorTuning tuning;
  float speed = 1.3f;
  qf::Ref<DropperPlatform> startingPlatform;

  // What one generated platform was; raised after it is enqueued (measurement and tests).
  struct GeneratedPiece {
    PlatformType kind = PlatformType::Static;
    float frontierBefore = 0.f;
    float gap = 0.f;
    Sector sector = Sector::Start;
    float x = 0.f;
    float hole = 0.f;  // the width given to Init
    bool bee = false, blocker = false;
    bool hasPickUp = false;
    PickUpType pickUp = PickUpType::shield;
    bool key = false, token = false;
    int coins = 0, bigCoins = 0;
    qf::GameObject* object = nullptr;  // valid during the call only
  };
  qf::Event<const GeneratedPiece&> OnPieceGenerated;
  static const char* PlatformTypeName(PlatformType kind);

  GameMode _CurrentGameMode() const override { return GameMode::dropper; }
  void Start() override;
  void Update() override;
  void StartGame() override;
  void GenerateInitialScenery() override;
  void Generate() override;
  void Trash() override;

  void MoveCamera();
  PlatformType RandomizePlatformType(Sector sector);
  const qf::Prefab* GetPickUp(Sector sector);
  void GeneratePlatform(Sector sector, float deltaY);

  // The scroll speed and the hole width that the score s gives.
  float CameraSpeedFor(int s) const;
  float HoleSizeFor(int s) const;

  // The gas's local height while it waits out of view, before it slides in at the start.
  float gasStartOffset = 3.f;

 private:
  float LowerEdge() const;
  float UpperEdge() const;
};
