#pragma once
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Environment/PickUp.h"
#include "Scriptable Objects/AssetFile.h"  // AssetError

class JumperGameManager;

// The jumper mode's authored data (assets/jumper.json): what the code leaves to designers —
// physics of the character, the pickups' strengths and durations, the bee structures and the
// coin fields — and optional designer values of the generator (each defaults to the game's own
// default when left out).
struct JumperTuning {
  struct PickUpValues {
    float strength = 0.f;
    float duration = 0.f;
  };
  struct StructurePlatform {
    float x = 0.f, y = 0.f;
    bool vertical = false;  // slides between moveDown and moveUp (local heights)
    float moveDown = 0.f, moveUp = 0.f;
  };
  struct EnemyStructure {
    std::string name;
    float left = 0.f, right = 0.f, top = 0.f;
    std::vector<StructurePlatform> platforms;
    float beeY = 0.f, beeLeft = 0.f, beeRight = 0.f;
  };
  struct CoinField {
    std::string name;
    float spacing = 0.45f;
    std::vector<std::string> rows;  // top row first; 'o' is a coin
    float Top() const { return spacing * static_cast<float>(rows.empty() ? 0 : rows.size() - 1); }
  };

  // The generator's designer values ("generator" in the asset); the defaults are the game's.
  // Per-sector tables are indexed by GameManager::Sector.
  struct Generator {
    std::array<int, 4> sectorScores{0, 600, 3500, 8000};  // the run manager's
    float startingGasSpeed = 1.1f;
    float targetGasSpeed = 1.77f;
    float pickUpChance = 0.12f;
    float coinSpawnRange = 1500.f;
    std::array<float, 4> minPlatformDistances{0.8f, 1.2f, 1.6f, 2.0f};
    std::array<float, 4> maxPlatformDistances{1.8f, 2.2f, 2.6f, 3.0f};
    std::array<float, 4> enemyChances{0.f, 0.04f, 0.06f, 0.08f};
    // Index order: Static, Broken, Moving, Short, Shifting.
    std::array<std::array<float, 5>, 4> platformChances{{{1.f, 0.f, 0.f, 0.f, 0.f},
                                                         {0.65f, 0.2f, 0.15f, 0.f, 0.f},
                                                         {0.25f, 0.25f, 0.25f, 0.25f, 0.f},
                                                         {0.f, 0.4f, 0.4f, 0.2f, 0.f}}};
    // Index order: small fly boost, lower lava, jump boost, big fly boost, shield.
    std::array<std::array<float, 5>, 4> pickUpChances{{{0.97f, 0.f, 0.f, 0.03f, 0.f},
                                                       {0.58f, 0.2f, 0.f, 0.02f, 0.2f},
                                                       {0.58f, 0.15f, 0.1f, 0.02f, 0.15f},
                                                       {0.6f, 0.13f, 0.13f, 0.01f, 0.13f}}};
  };

  float gravity = -9.81f;
  float playerMass = 1.f;
  std::map<PickUpType, PickUpValues> pickups;
  std::vector<EnemyStructure> enemyStructures;
  std::vector<CoinField> coinFields;
  Generator generator;

  const PickUpValues& Values(PickUpType type) const;
  // Copies the generator values into the run manager (before its first frame).
  void Apply(JumperGameManager& gm) const;

  // The pickups of the jumper mode; each must be listed in the asset (crusher is dropper's).
  static constexpr PickUpType JumperPickUps[] = {
      PickUpType::smallBoost, PickUpType::bigBoost, PickUpType::jump, PickUpType::lowerLava,
      PickUpType::shield,     PickUpType::coin,     PickUpType::key,  PickUpType::seasonalToken};

  // On any fault returns false with a one-line reason and leaves `out` untouched. Every pickup
  // of JumperPickUps must be listed. The generator section refuses, naming the key: an unknown
  // key or one of the wrong type or length, sectorScores that are not four ascending whole
  // numbers from 0, a negative gap, a sector whose largest gap is 0 or below its smallest, a
  // chance outside [0, 1], a negative coinSpawnRange, and a platform or pickup mix that does
  // not add up to 1. Load's reason starts with the path.
  static bool Parse(const std::string& jsonText, JumperTuning& out, std::string& error);
  static bool Load(const std::string& path, JumperTuning& out, std::string& error);
  static std::string DefaultPath();
  // The default asset, loaded once. Throws AssetError when it cannot be read or checked; the app
  // checks it before starting (CheckShippedAssets), so a player never meets that.
  static const JumperTuning& Default();
  // Reads the default asset again into the object Default() answers (the designers' reload).
  // On a fault keeps what it held and answers false with the reason.
  static bool ReloadDefault(std::string& error);
};
