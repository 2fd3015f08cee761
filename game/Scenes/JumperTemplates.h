#pragma once
#include <memory>

#include "Scenes/JumperTuning.h"
#include "Scenes/RunKit.h"
#include "engine/core/Prefab.h"

class JumperGameManager;
class JumperPlayerController;

// The object templates of the jumper mode, built in code from the art kit and the tuning asset.
namespace JumperTemplates {

// Sorting orders of the world's layers.
constexpr int BackgroundOrder = -100, PlatformOrder = 0, CatOrder = -1, PickUpOrder = 5,
              EnemyOrder = 8, PlayerOrder = 10, EffectOrder = 12, GasOrder = 20;

qf::Prefab Platform(int kind);  // JumperGameManager::PlatformType value
// The pickups (and the coins of a coin field) are made with `run`, whose scene must outlive them.
qf::Prefab PickUpTemplate(PickUpType type, const JumperTuning& tuning, const RunKit& run);
qf::Prefab EnemyStructure(const JumperTuning::EnemyStructure& data);
qf::Prefab CoinField(const JumperTuning::CoinField& data, const JumperTuning& tuning,
                     const RunKit& run);
qf::Prefab Background(int environment);
qf::Prefab StartingScenery(int environment);

// Effects: trails of the flight boosts, the jump boost's glow, the lower-lava arrow, a pickup's
// collect sparkle.
qf::Prefab Trail(float r, float g, float b, float rate, float size);
qf::Prefab JumpEffect();
qf::Prefab LavaLowerEffect();
qf::Prefab CollectEffect();

// Fills the generator's templates and its designer values from the tuning.
void FillGenerator(JumperGameManager& gm, const JumperTuning& tuning, const RunKit& run);
// Fills the character's effect templates.
void FillPlayer(JumperPlayerController& player);

// Height of the starting ground's top surface and the character's start position.
constexpr float GroundY = -4.f;
constexpr float PlayerStartY = -3.2f;

}  // namespace JumperTemplates
