#include "Scenes/DropperScene.h"
#include "Scenes/BootScene.h"
#include "Scenes/RunScreens.h"

#include <stdexcept>
#include <string>

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Camera/DropperCameraMovement.h"
#include "Game Functionalities/Quests/QuestCatalogue.h"
#include "Game Functionalities/Quests/QuestManager.h"
#include "Managers/Game Managers/DropperGameManager.h"
#include "Player/DropperPlayerController.h"
#include "Player/Magnet.h"
#include "Player/PlayerFeet.h"
#include "Scenes/DropperTemplates.h"
#include "Scenes/DropperTuning.h"
#include "Scenes/JumperTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;
using namespace DropperTemplates;
using JumperTemplates::CatOrder;
using JumperTemplates::EffectOrder;
using JumperTemplates::GasOrder;
using JumperTemplates::PlayerOrder;

namespace {

// The gas hangs from the top edge: its origin is where it meets the top of the view once it has
// slid in, and its lower edge then reaches this far into the view.
constexpr float GasReach = 1.1f;

void BuildGas(GameObject* gas) {
  gas->tag = "Lava";
  auto* collider = gas->AddComponent<BoxCollider2D>();
  collider->SetSize({40.f, 30.f});
  collider->SetOffset({0.f, 15.f - GasReach});
  collider->SetIsTrigger(true);
  for (int i = 0; i < 3; ++i) {
    GameObject* layer = gas->CreateChild("GasLayer");
    layer->transform.SetLocalPosition(
        {(i - 1) * PlatformArt::kGasWidth * 0.9f, PlatformArt::kGasHeight / 2.f - GasReach - 0.3f});
    auto* sr = layer->AddComponent<SpriteRenderer>();
    sr->sprite = Art::Sprite("gas/" + std::to_string(i));
    sr->flipY = true;
    sr->sortingOrder = GasOrder;
    GameObject* body = gas->CreateChild("GasBody");
    body->transform.SetLocalPosition(
        {(i - 1) * PlatformArt::kGasWidth * 0.9f, PlatformArt::kGasHeight - GasReach + 6.f});
    auto* fill = body->AddComponent<SpriteRenderer>();
    fill->sprite = Art::Sprite("gas/" + std::to_string(i));
    fill->flipY = true;
    fill->SetSize({PlatformArt::kGasWidth, 16.f});
    fill->sortingOrder = GasOrder - 1;
  }
}

ParticleSystem* Dust(GameObject* playerObject, const char* name, bool loop, int burst) {
  GameObject* d = playerObject->CreateChild(name);
  d->transform.SetLocalPosition({0.f, -0.45f});
  auto* ps = d->AddComponent<ParticleSystem>();
  ps->sprite = Art::Sprite("fxPuff");
  ps->main.playOnAwake = false;
  ps->main.loop = loop;
  ps->main.duration = loop ? 1.f : 0.3f;
  ps->main.startLifetime = MinMax(0.25f, 0.45f);
  ps->main.startSpeed = MinMax(0.3f, 1.f);
  ps->main.startSize = MinMax(0.12f, 0.22f);
  ps->main.startColor = Color{1.f, 1.f, 1.f, 0.8f};
  ps->emission.rateOverTime = loop ? 14.f : 0.f;
  if (burst) ps->emission.bursts.push_back({0.f, burst});
  ps->shape.direction = 90.f;
  ps->shape.angle = 70.f;
  ps->overLifetime.endColor = Color{1.f, 1.f, 1.f, 0.f};
  ps->sortingOrder = EffectOrder;
  return ps;
}

void BuildDropper(Scene& scene) {
  std::string missing;
  if (!BootManagersExist(&missing))
    throw std::logic_error("the boot managers are missing: " + missing);
  Art::EnsureBuilt();
  const DropperTuning& tuning = DropperTuning::Default();
  Physics2D::SetGravity({0.f, tuning.gravity});

  scene.CreateGameObject("QuestManager")
      ->AddComponent<QuestManager>()
      ->Configure(QuestCatalogue::Default().For(GameMode::dropper));

  // Camera rig.
  GameObject* camObject = scene.CreateGameObject("Main Camera");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = Art::kCameraSize;
  auto* rig = camObject->AddComponent<DropperCameraMovement>();
  const float halfWidth = cam->HalfWidth(), halfHeight = cam->orthographicSize;
  GameObject* upper = camObject->CreateChild("UpperCameraBound");
  upper->transform.SetLocalPosition({0.f, halfHeight});
  GameObject* lower = camObject->CreateChild("LowerCameraBound");
  lower->transform.SetLocalPosition({0.f, -halfHeight});
  GameObject* left = camObject->CreateChild("LeftCameraBound");
  left->transform.SetLocalPosition({-halfWidth, 0.f});
  GameObject* right = camObject->CreateChild("RightCameraBound");
  right->transform.SetLocalPosition({halfWidth, 0.f});
  rig->upperCameraBound = upper;
  rig->lowerCameraBound = lower;
  GameObject* backgroundParent = camObject->CreateChild("BackgroundParent");

  // The gas waits above the view; the run's start slides it to the top edge.
  GameObject* gas = upper->CreateChild("Gas");
  BuildGas(gas);
  // Catches a character that falls out of the view after a hit while the camera stands still.
  // While the camera moves it is out of reach: Move keeps the character lowerBoundOffset above
  // the bottom edge.
  GameObject* catcher = lower->CreateChild("LavaCatcher");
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

  // The character.
  GameObject* playerObject = scene.CreateGameObject("Player");
  playerObject->tag = "Player";
  playerObject->transform.SetPosition({-0.4f, PlayerStartY});
  auto* rb = playerObject->AddComponent<Rigidbody2D>();
  rb->SetMass(tuning.playerMass);
  rb->SetFreezeRotation(true);
  auto* body = playerObject->AddComponent<BoxCollider2D>();
  body->SetSize({0.62f, 0.8f});
  body->SetIsTrigger(true);
  auto* sr = playerObject->AddComponent<SpriteRenderer>();
  sr->sprite = Art::Sprite("dog/0/idle0");
  sr->sortingOrder = PlayerOrder;
  playerObject->AddComponent<Animator>()->SetController(Art::SkinController(0));
  auto* player = playerObject->AddComponent<DropperPlayerController>();
  FillPlayer(*player);
  GameObject* feet = playerObject->CreateChild("Feet");
  feet->transform.SetLocalPosition({0.f, -0.42f});
  auto* feetCollider = feet->AddComponent<BoxCollider2D>();
  feetCollider->SetSize({0.5f, 0.12f});
  feetCollider->SetFriction(0.f);
  feet->AddComponent<PlayerFeet>()->player = playerObject;
  player->feetCollider = feetCollider;
  GameObject* magnetObject = playerObject->CreateChild("Magnet");
  auto* magnet = magnetObject->AddComponent<Magnet>();
  auto* waves = magnetObject->AddComponent<ParticleSystem>();
  waves->sprite = Art::Sprite("fxRing");
  waves->main.playOnAwake = false;
  waves->main.startSpeed = MinMax(0.f);
  waves->main.startLifetime = MinMax(0.4f);
  waves->main.startSize = MinMax(0.6f);
  waves->overLifetime.endSize = 4.f;
  waves->overLifetime.endColor = Color{1.f, 1.f, 1.f, 0.f};
  waves->emission.rateOverTime = 6.f;
  waves->sortingOrder = EffectOrder;
  magnet->particles = waves;
  GameObject* shield = playerObject->CreateChild("Shield");
  auto* shieldSprite = shield->AddComponent<SpriteRenderer>();
  shieldSprite->sprite = Art::Sprite("shieldBubble");
  shieldSprite->sortingOrder = PlayerOrder + 1;
  shield->SetActive(false);
  player->shieldObject = shield;
  player->walkDustParticle = Dust(playerObject, "WalkDust", true, 0);
  player->landDustParticle = Dust(playerObject, "LandDust", false, 6);
  player->leftCameraBound = left;
  player->rightCameraBound = right;
  player->cameraScript = rig;
  rig->player = playerObject;

  // The run manager.
  GameObject* gmObject = scene.CreateGameObject("GameManager");
  auto* gm = gmObject->AddComponent<DropperGameManager>();
  FillGenerator(*gm, tuning);
  gm->gas = gas;
  gas->transform.SetLocalPosition({0.f, gm->gasStartOffset});
  gm->dropperCamera = rig;
  gm->catPlatform = catSprite;
  gm->upperCameraBound = upper;
  gm->lowerCameraBound = lower;
  gm->leftCameraBound = left;
  gm->rightCameraBound = right;
  gm->generationParent = generation;
  gm->startingSceneryParent = scenery;
  gm->backgroundParent = backgroundParent;
  BuildRunScreens(scene, gm);
}

}  // namespace

void RegisterDropperScene() { SceneManager::RegisterScene("DropperScene", BuildDropper); }
