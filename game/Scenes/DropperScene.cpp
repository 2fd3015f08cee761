#include "Scenes/DropperScene.h"
#include "Scenes/IndicatorScreens.h"
#include "Scenes/RunScreens.h"

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Camera/DropperCameraMovement.h"
#include "GameFunctionalities/Quests/QuestCatalogue.h"
#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/GameManagers/DropperGameManager.h"
#include "Player/DropperPlayerController.h"
#include "Scenes/DropperTemplates.h"
#include "Scenes/DropperTuning.h"
#include "Scenes/JumperTemplates.h"
#include "Scenes/ModeSceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;
using namespace DropperTemplates;
using JumperTemplates::CatOrder;

namespace {

// The gas hangs from the top edge: its origin is where it meets the top of the view once it has
// slid in, and its lower edge then reaches this far into the view.
constexpr float GasReach = 1.1f;

void BuildDropper(Scene& scene) {
  const BootManagers& managers = ModeSceneKit::RequireBootManagers();
  Art::EnsureBuilt();
  const DropperTuning& tuning = DropperTuning::Default();
  Physics2D::SetGravity({0.f, tuning.gravity});

  auto* quests = scene.CreateGameObject("QuestManager")
                     ->AddComponent<QuestManager>(managers.save, managers.vault);
  quests->Configure(QuestCatalogue::Default().For(GameMode::dropper));

  const ModeSceneKit::CameraRig rig =
      ModeSceneKit::BuildCameraRig<DropperCameraMovement>(scene, true);

  // The gas waits above the view; the run's start slides it to the top edge.
  GameObject* gas = rig.upper->CreateChild("Gas");
  ModeSceneKit::BuildGas(gas, {15.f - GasReach, PlatformArt::kGasHeight / 2.f - GasReach - 0.3f,
                               PlatformArt::kGasHeight - GasReach + 6.f, true});
  // Catches a character that falls out of the view after a hit while the camera stands still.
  // While the camera moves it is out of reach: Move keeps the character lowerBoundOffset above
  // the bottom edge.
  GameObject* catcher = rig.lower->CreateChild("LavaCatcher");
  catcher->tag = "Lava";
  catcher->transform.SetLocalPosition({0.f, -0.6f});
  auto* catchBox = catcher->AddComponent<BoxCollider2D>();
  catchBox->SetSize({40.f, 1.f});
  catchBox->SetIsTrigger(true);

  GameObject* generation = scene.CreateGameObject("GenerationParent");
  GameObject* scenery = scene.CreateGameObject("StartingSceneryParent");

  // The cat on its little platform beside the character.
  GameObject* catPlatform = scene.CreateGameObject("CatPlatform");
  catPlatform->transform.SetPosition({1.55f, 1.5f});
  auto* catSprite = catPlatform->AddComponent<SpriteRenderer>();
  catSprite->sprite = Art::PlatformSprite(0, PlatformArt::Kind::Moving);
  catSprite->sortingOrder = CatOrder + 1;
  GameObject* cat = catPlatform->CreateChild("Cat");
  cat->tag = "Cat";
  cat->transform.SetLocalPosition({0.f, 0.55f});
  auto* catBody = cat->AddComponent<SpriteRenderer>();
  catBody->sprite = Art::Sprite("cat/idle0");
  catBody->sortingOrder = CatOrder;
  cat->AddComponent<Animator>()->SetController(Art::CatController());

  PlayerController* player = ModeSceneKit::BuildPlayer(
      scene, {-0.4f, PlayerStartY}, tuning.playerMass, rig,
      [&managers, quests](GameObject& go) -> PlayerController* {
        auto* player = go.AddComponent<DropperPlayerController>(managers, *quests);
        FillPlayer(*player);
        return player;
      });

  // The run manager.
  GameObject* gmObject = scene.CreateGameObject("GameManager");
  auto* gm = gmObject->AddComponent<DropperGameManager>(managers);
  gm->questManager = quests;
  gm->playerController = player;
  player->gameManager = gm;
  quests->gameManager = gm;
  FillGenerator(*gm, tuning, RunKit{managers, *quests, *player});
  ModeSceneKit::WireGameManager(*gm, rig, gas, generation, scenery);
  gas->transform.SetLocalPosition({0.f, gm->gasStartOffset});
  gm->dropperCamera = static_cast<DropperCameraMovement*>(rig.movement);
  gm->catPlatform = catSprite;
  BuildRunScreens(scene, gm, managers);
  // Bees come from below as the view scrolls down.
  BuildInRunIndicators(scene, rig.movement, CameraBound::Lower, managers, *gm, *player);
}

}  // namespace

void RegisterDropperScene() { SceneManager::RegisterScene("DropperScene", BuildDropper); }
