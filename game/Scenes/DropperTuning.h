#pragma once
#include <array>
#include <map>
#include <string>

#include "Environment/PickUp.h"
#include "Managers/GameManagers/DropperGameManager.h"
#include "Scenes/JumperTuning.h"

// The dropper mode's authored data (assets/dropper.json): the character's physics, the pickups'
// strengths and durations, the coins' worth, the per-sector gap data, and optional designer
// values of the generator (each defaults to the game's own default when left out).
struct DropperTuning {
  struct PickUpValues {
    float strength = 0.f;
    float duration = 0.f;
  };
  // The generator's designer values with the gap table; the defaults are the game's. The run
  // manager holds the same struct, so the designers' values reach it whole.
  using Generator = DropperGameManager::GeneratorTuning;

  float gravity = -9.81f;
  float playerMass = 1.f;
  std::map<PickUpType, PickUpValues> pickups;
  PickUpValues bigCoin;  // a big coin: a coin worth more
  // Where the four sectors begin (the run manager's sectorScores; "sectorScores" of the
  // generator section).
  std::array<int, 4> sectorScores = GameManager::DefaultSectorScores;
  Generator generator;

  const PickUpValues& Values(PickUpType type) const;
  // Hands the generator values (gap table included) and the sector scores to the run manager,
  // and its scroll speed restarts from startingCameraSpeed.
  void Apply(DropperGameManager& gm) const;

  // The pickups of the dropper mode; each must be listed in the asset.
  static constexpr PickUpType DropperPickUps[] = {PickUpType::shield,  PickUpType::lowerLava,
                                                  PickUpType::crusher, PickUpType::coin,
                                                  PickUpType::key,     PickUpType::seasonalToken};
  // The least vertical gap: a character standing on a platform (0.88 tall) must pass under the
  // bee that patrols above it (1.45 up, 0.52 across) and the bee under the platform above.
  static constexpr float MinGap = 1.75f;

  // On any fault returns false with a one-line reason and leaves `out` untouched: an unknown
  // generator key or one of the wrong type, sectorScores that are not four ascending whole
  // numbers from 0, a targetHoleSizeScore that is not positive, other than four platformDistances,
  // a chance table that is empty, of the wrong length or negative, ranges the wrong way round.
  // Load's reason starts with the path.
  static bool Parse(const std::string& jsonText, DropperTuning& out, std::string& error);
  static bool Load(const std::string& path, DropperTuning& out, std::string& error);
  static std::string DefaultPath();
  // The default asset, loaded once. Throws AssetError when it cannot be read or checked (the
  // app checks it before starting).
  static const DropperTuning& Default();
  // Reads the default asset again into the object Default() answers (the designers' reload).
  // On a fault keeps what it held and answers false with the reason.
  static bool ReloadDefault(std::string& error);
};
