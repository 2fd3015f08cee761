#pragma once
#include <array>
#include <map>
#include <string>

#include "Environment/PickUp.h"
#include "Scenes/JumperTuning.h"

class DropperGameManager;

// The dropper mode's authored data (assets/dropper.json): the character's physics, the pickups'
// strengths and durations, the coins' worth, the per-sector gap data, and optional designer
// values of the generator (each defaults to the game's own default when left out).
struct DropperTuning {
  struct PickUpValues {
    float strength = 0.f;
    float duration = 0.f;
  };
  struct Distance {
    float lowerRangeChance = 0.f;
    float lowerRangeMin = 0.f, lowerRangeMax = 0.f;
    float upperRangeMin = 0.f, upperRangeMax = 0.f;
  };
  // The generator's designer values; the defaults are the game's.
  struct Generator {
    std::array<int, 4> sectorScores{0, 600, 3500, 8000};  // the run manager's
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
    std::array<std::array<float, 2>, 4> platformChances{
        {{1.f, 0.f}, {0.9f, 0.1f}, {0.85f, 0.15f}, {0.85f, 0.15f}}};
    std::array<std::array<float, 3>, 4> pickUpChances{
        {{0.97f, 0.f, 0.03f}, {0.78f, 0.2f, 0.02f}, {0.7f, 0.28f, 0.02f}, {0.7f, 0.28f, 0.02f}}};
  };

  float gravity = -9.81f;
  float playerMass = 1.f;
  std::map<PickUpType, PickUpValues> pickups;
  PickUpValues bigCoin;  // a big coin: a coin worth more
  std::array<Distance, 4> platformDistances{};
  Generator generator;

  const PickUpValues& Values(PickUpType type) const;
  // Copies the gap data and the generator values into the run manager.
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
