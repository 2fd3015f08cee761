#pragma once
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Environment/PickUp.h"
#include "Managers/GameManagers/JumperGameManager.h"
#include "ScriptableObjects/AssetFile.h"  // AssetError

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

  // The generator's designer values ("generator" in the asset, sectorScores aside); the
  // defaults are the game's. The run manager holds the same struct, so they reach it whole.
  using Generator = JumperGameManager::GeneratorTuning;

  float gravity = -9.81f;
  float playerMass = 1.f;
  std::map<PickUpType, PickUpValues> pickups;
  std::vector<EnemyStructure> enemyStructures;
  std::vector<CoinField> coinFields;
  // Where the four sectors begin (the run manager's sectorScores; "sectorScores" of the
  // generator section).
  std::array<int, 4> sectorScores = GameManager::DefaultSectorScores;
  Generator generator;

  const PickUpValues& Values(PickUpType type) const;
  // Hands the generator values and the sector scores to the run manager (before its first
  // frame); its gas speed restarts from startingGasSpeed.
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
