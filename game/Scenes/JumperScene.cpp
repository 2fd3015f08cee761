#include "Scenes/JumperScene.h"
#include "Scenes/BootScene.h"
#include "Scenes/IndicatorScreens.h"
#include "Scenes/RunScreens.h"

#include <stdexcept>
#include <string>

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Camera/JumperCameraMovement.h"
#include "Game Functionalities/Quests/QuestCatalogue.h"
#include "Game Functionalities/Quests/QuestManager.h"
#include "Managers/Game Managers/JumperGameManager.h"
#include "Player/JumperPlayerController.h"
#include "Player/Magnet.h"
#include "Player/PlayerFeet.h"
#include "Scenes/JumperTemplates.h"
#include "Scenes/JumperTuning.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/KeyElement.h"
#include "UI/Game/MenuUI.h"
#include "UI/Game/PauseUI.h"
#include "UI/Game/RespawnUI.h"
#include "UI/Game/SessionUI.h"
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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

using namespace qf;
using namespace JumperTemplates;

namespace {

void BuildJumper(Scene& scene) {
  // The managers that outlive a run belong to the boot scene (or LoadModeSceneAlone).
  std::string missing;
  if (!BootManagersExist(&missing))
    throw std::logic_error("the boot managers are missing: " + missing);
  Art::EnsureBuilt();
  const JumperTuning& tuning = JumperTuning::Default();
  Physics2D::SetGravity({0.f, tuning.gravity});

  scene.CreateGameObject("QuestManager")
      ->AddComponent<QuestManager>()
      ->Configure(QuestCatalogue::Default().For(GameMode::jumper));

  // Camera rig.
  GameObject* camObject = scene.CreateGameObject("Main Camera");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = Art::kCameraSize;
  auto* rig = camObject->AddComponent<JumperCameraMovement>();
  float halfWidth = cam->HalfWidth();
  GameObject* upper = camObject->CreateChild("UpperCameraBound");
  GameObject* lower = camObject->CreateChild("LowerCameraBound");
  GameObject* left = camObject->CreateChild("LeftCameraBound");
  left->transform.SetLocalPosition({-halfWidth, 0.f});
  GameObject* right = camObject->CreateChild("RightCameraBound");
  right->transform.SetLocalPosition({halfWidth, 0.f});
  rig->upperCameraBound = upper;
  rig->lowerCameraBound = lower;
  GameObject* backgroundParent = camObject->CreateChild("BackgroundParent");

  GameObject* generation = scene.CreateGameObject("GenerationParent");
  GameObject* scenery = scene.CreateGameObject("StartingSceneryParent");

  // The gas: its origin is its top edge.
  GameObject* gas = scene.CreateGameObject("Gas");
  gas->tag = "Lava";
  gas->transform.SetPosition({0.f, -7.f});
  auto* gasCollider = gas->AddComponent<BoxCollider2D>();
  gasCollider->SetSize({40.f, 30.f});
  gasCollider->SetOffset({0.f, -15.f - 0.35f});
  gasCollider->SetIsTrigger(true);
  for (int i = 0; i < 3; ++i) {
    GameObject* layer = gas->CreateChild("GasLayer");
    layer->transform.SetLocalPosition(
        {(i - 1) * PlatformArt::kGasWidth * 0.9f, -PlatformArt::kGasHeight / 2.f + 0.3f});
    auto* sr = layer->AddComponent<SpriteRenderer>();
    sr->sprite = Art::Sprite("gas/" + std::to_string(i));
    sr->sortingOrder = GasOrder;
    GameObject* body = gas->CreateChild("GasBody");
    body->transform.SetLocalPosition(
        {(i - 1) * PlatformArt::kGasWidth * 0.9f, -PlatformArt::kGasHeight - 6.f});
    auto* fill = body->AddComponent<SpriteRenderer>();
    fill->sprite = Art::Sprite("gas/" + std::to_string(i));
    fill->SetSize({PlatformArt::kGasWidth, 16.f});
    fill->sortingOrder = GasOrder - 1;
  }

  // The character.
  GameObject* playerObject = scene.CreateGameObject("Player");
  playerObject->tag = "Player";
  playerObject->transform.SetPosition({0.f, PlayerStartY});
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
  auto* player = playerObject->AddComponent<JumperPlayerController>();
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
  auto dust = [&](const char* name, bool loop, int burst) {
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
  };
  player->walkDustParticle = dust("WalkDust", true, 0);
  player->landDustParticle = dust("LandDust", false, 6);
  player->leftCameraBound = left;
  player->rightCameraBound = right;
  player->cameraScript = rig;
  rig->player = playerObject;

  // The run manager.
  GameObject* gmObject = scene.CreateGameObject("GameManager");
  auto* gm = gmObject->AddComponent<JumperGameManager>();
  gm->gas = gas;
  gm->upperCameraBound = upper;
  gm->lowerCameraBound = lower;
  gm->leftCameraBound = left;
  gm->rightCameraBound = right;
  gm->generationParent = generation;
  gm->startingSceneryParent = scenery;
  gm->backgroundParent = backgroundParent;
  FillGenerator(*gm, tuning);
  BuildRunScreens(scene, gm);
  BuildInRunIndicators(scene, rig, CameraBound::Upper);
}

}  // namespace

void RegisterJumperScene() { SceneManager::RegisterScene("JumperScene", BuildJumper); }
