#pragma once
#include <array>
#include <vector>

#include "Environment/PickUp.h"
#include "Managers/GameManagers/GameManager.h"
#include "engine/routine/Routine.h"

// The run manager of the upward mode: builds the starting scenery with the hidden cat, generates
// the endless column above the view (at most one piece per frame), trashes what fell far below
// it and moves the rising gas. Difficulty follows the sector of the generation frontier.
class JumperGameManager : public GameManager {
 public:
  using GameManager::GameManager;
  enum class PlatformType { Static = 0, Broken = 1, Short = 2, Moving = 3, Shifting = 4 };

  // The generator's designer values (the "generator" section of assets/jumper.json); the
  // defaults are the game's. The scene builder sets them before the first frame and the
  // designers' reload replaces them whole. Per-sector tables are indexed by Sector.
  struct GeneratorTuning {
    float startingGasSpeed = 1.1f;
    float targetGasSpeed = 1.77f;
    float pickUpChance = 0.12f;
    float coinSpawnRange = 1500.f;
    std::array<float, 4> minPlatformDistances{0.8f, 1.2f, 1.6f, 2.0f};
    std::array<float, 4> maxPlatformDistances{1.8f, 2.2f, 2.6f, 3.0f};
    std::array<float, 4> enemyChances{0.f, 0.04f, 0.06f, 0.08f};
    // Index order of a sector's platform mix: Static, Broken, Moving, Short, Shifting.
    std::array<std::array<float, 5>, 4> platformChances{{{1.f, 0.f, 0.f, 0.f, 0.f},
                                                         {0.65f, 0.2f, 0.15f, 0.f, 0.f},
                                                         {0.25f, 0.25f, 0.25f, 0.25f, 0.f},
                                                         {0.f, 0.4f, 0.4f, 0.2f, 0.f}}};
    // Index order of a sector's pickup mix: small fly boost, lower lava, jump boost, big fly
    // boost, shield.
    std::array<std::array<float, 5>, 4> pickUpChances{{{0.97f, 0.f, 0.f, 0.03f, 0.f},
                                                       {0.58f, 0.2f, 0.f, 0.02f, 0.2f},
                                                       {0.58f, 0.15f, 0.1f, 0.02f, 0.15f},
                                                       {0.6f, 0.13f, 0.13f, 0.01f, 0.13f}}};
  };

  qf::Prefab staticPlatformPrefab, brokenPlatformPrefab, shortPlatformPrefab, movingPlatformPrefab,
      shiftingPlatformPrefab;
  std::vector<qf::Prefab> enemyStructures;
  std::vector<qf::Prefab> coinStructures;
  qf::Prefab jumpBoostPrefab, smallFlyBoostPrefab, bigFlyBoostPrefab, lowerLavaBoostPrefab,
      shiledBoostPrefab;
  GeneratorTuning tuning;
  float gasSpeed = 1.1f;
  float nextCoinsHeight = 0.f;
  bool isPlatformAfterStructure = false;
  qf::Ref<qf::GameObject> cat;
  static constexpr float catHideDepth = 2.5f;

  // What one generated piece was; raised after the piece is enqueued (measurement and tests).
  enum class PieceKind { Static, Broken, Short, Moving, Shifting, Enemy, CoinField };
  struct GeneratedPiece {
    PieceKind kind;
    float frontierBefore;
    float gap;
    Sector sector;
    bool hasPickUp = false;
    PickUpType pickUp = PickUpType::coin;
    qf::GameObject* object = nullptr;  // valid during the call only
  };
  qf::Event<const GeneratedPiece&> OnPieceGenerated;
  static const char* PieceKindName(PieceKind kind);

  GameMode _CurrentGameMode() const override { return GameMode::jumper; }
  void Start() override;
  void Update() override;
  void StartGame() override;
  void GenerateInitialScenery() override;
  void Generate() override;
  void Trash() override;

  void MoveGas();
  qf::Routine HandleCat();
  PlatformType RandomizePlatformType(Sector sector);
  const qf::Prefab* GetPickUp(Sector sector);
  void GeneratePlatform(Sector sector, float deltaY);
  void GenerateEnemy(Sector sector, float deltaY);
  void GenerateCoinField(float deltaY);
  void RandomizeNextCoinsHeight(float min);

 private:
  float LowerEdge() const;
  float UpperEdge() const;
};
