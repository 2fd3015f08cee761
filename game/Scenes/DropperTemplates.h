#pragma once
#include "Scenes/DropperTuning.h"
#include "Scenes/RunKit.h"
#include "engine/core/Prefab.h"

class DropperGameManager;
class DropperPlayerController;

// The object templates of the dropper mode, built in code from the art kit and the tuning asset.
namespace DropperTemplates {

// Physics layer of the platforms' halves and blockers (the character's downward probe).
constexpr int PlatformsLayer = 8;

// Width of one half (it reaches past the view's edge wherever the platform stands) and the hole
// the templates are authored with.
constexpr float HalfWidth = 6.4f;
constexpr float TemplateHole = 1.33f;
// Heights above the platform's origin: the top surface of the halves, where pickups float and
// where the bee patrols.
constexpr float SurfaceY = 0.17f;
constexpr float PickUpY = 0.55f;
constexpr float BeeY = 1.45f;

// The platforms and pickups are made with `run`, whose scene must outlive them.
qf::Prefab Platform(bool moving, const RunKit& run);
// Halves that touch: no hole, nothing placed on it.
qf::Prefab StartingPlatform(const RunKit& run);
qf::Prefab Blocker();
qf::Prefab BeeStructure();
qf::Prefab PickUpTemplate(PickUpType type, const DropperTuning& tuning, const RunKit& run);
qf::Prefab BigCoin(const DropperTuning& tuning, const RunKit& run);
qf::Prefab CrusherEffect();
// The glow beside the character while the lower-lava effect holds the gas back.
qf::Prefab LavaLowerEffect();

void FillGenerator(DropperGameManager& gm, const DropperTuning& tuning, const RunKit& run);
void FillPlayer(DropperPlayerController& player);

// The character's start: standing on the starting platform at height 0.
constexpr float PlayerStartY = 0.6f;

}  // namespace DropperTemplates
