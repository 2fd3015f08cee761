/*
 * Assembles the jumper mode's scene and registers the builder under the name "JumperScene".
 * BuildJumper works in order of dependence: boot managers, art and gravity first, then quests,
 * camera rig and gas, then the player and the run manager, and the screens last. The objects that
 * refer to each other are joined by hand once they all exist.
 */
#include "Scenes/JumperScene.h"
#include "Scenes/IndicatorScreens.h"
#include "Scenes/RunScreens.h"

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Camera/JumperCameraMovement.h"
#include "GameFunctionalities/Quests/QuestCatalogue.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/GameManagers/JumperGameManager.h"
#include "Player/JumperPlayerController.h"
#include "Scenes/JumperTemplates.h"
#include "Scenes/JumperTuning.h"
#include "Scenes/ModeSceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics2D.h"

using namespace qf;
using namespace JumperTemplates;

namespace {

void BuildJumper(Scene& scene) {
  // Fetched first because the quest manager, player, run manager and screens below are all made
  // from it.
  const BootManagers& managers = ModeSceneKit::RequireBootManagers();
  Art::EnsureBuilt();
  const JumperTuning& tuning = JumperTuning::Default();
  Physics2D::SetGravity({0.f, tuning.gravity});

  auto* quests = scene.CreateGameObject("QuestManager")
                     ->AddComponent<QuestManager>(managers.save, managers.vault);
  quests->Configure(QuestCatalogue::Default().For(GameMode::jumper));

  // The rig moves the upper and lower markers itself.
  const ModeSceneKit::CameraRig rig =
      ModeSceneKit::BuildCameraRig<JumperCameraMovement>(scene, false);

  GameObject* generation = scene.CreateGameObject("GenerationParent");
  GameObject* scenery = scene.CreateGameObject("StartingSceneryParent");

  // The gas: its origin is its top edge.
  GameObject* gas = scene.CreateGameObject("Gas");
  // Three units below the starting ground, whose surface is at GroundY, -4.
  gas->transform.SetPosition({0.f, -7.f});
  ModeSceneKit::BuildGas(gas, {-15.f - 0.35f, -PlatformArt::kGasHeight / 2.f + 0.3f,
                               -PlatformArt::kGasHeight - 6.f, false});

  // The lambda attaches this mode's own controller. It captures `quests`, so the quest manager has
  // to be created earlier.
  PlayerController* player = ModeSceneKit::BuildPlayer(
      scene, {0.f, PlayerStartY}, tuning.playerMass, rig,
      [&managers, quests](GameObject& go) -> PlayerController* {
        auto* player = go.AddComponent<JumperPlayerController>(managers, *quests);
        FillPlayer(*player);
        return player;
      });

  // The run manager.
  GameObject* gmObject = scene.CreateGameObject("GameManager");
  auto* gm = gmObject->AddComponent<JumperGameManager>(managers);
  gm->questManager = quests;
  gm->playerController = player;
  // The player and quests were made before the run manager, so their links back to it can only be
  // set here.
  player->gameManager = gm;
  quests->gameManager = gm;
  ModeSceneKit::WireGameManager(*gm, rig, gas, generation, scenery);
  // The pickup templates keep the kit with the quests and player, so both must exist by now.
  FillGenerator(*gm, tuning, RunKit{managers, *quests, *player});
  BuildRunScreens(scene, gm, managers);
  // The jumper climbs, so its warnings watch the upper edge.
  BuildInRunIndicators(scene, rig.movement, CameraBound::Upper, managers, *gm, *player);
}

}  // namespace

void RegisterJumperScene() { SceneManager::RegisterScene("JumperScene", BuildJumper); }
