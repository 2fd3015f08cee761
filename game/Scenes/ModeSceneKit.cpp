/*
 * Builds the objects that a mode scene starts from and joins them by plain pointers. The camera
 * rig comes first, because the player builder reads its side markers and movement script, and the
 * run manager's wiring reads its markers and background parent. The player builder also writes
 * back into the rig, giving the movement script the character to follow. The gas object is created
 * by the caller and gets its collider and sprites here. The final wiring creates nothing; it
 * copies pointers to objects that must already exist.
 */
#include "Scenes/ModeSceneKit.h"

#include <stdexcept>

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Camera/CameraMovement.h"
#include "Managers/GameManagers/GameManager.h"
#include "Player/Magnet.h"
#include "Player/PlayerController.h"
#include "Player/PlayerFeet.h"
#include "Scenes/BootScene.h"
#include "Scenes/JumperTemplates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;
using JumperTemplates::EffectOrder;
using JumperTemplates::GasOrder;
using JumperTemplates::PlayerOrder;

namespace ModeSceneKit {

namespace {

// The two flags give two kinds of puff. A looping one emits 14 particles a second, as the walk
// dust does with (true, 0). A one-shot has a rate of 0 and relies on its burst, so the landing
// dust with (false, 6) throws six puffs at time 0. Neither plays on awake; the controller that
// receives the pointer decides when.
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
  // Same white with alpha 0, so a puff fades out over its life instead of vanishing at the end.
  ps->overLifetime.endColor = Color{1.f, 1.f, 1.f, 0.f};
  ps->sortingOrder = EffectOrder;
  return ps;
}

}  // namespace

// Two different failures are told apart: a manager is missing, or they all exist but no context
// was registered for them. The second check is needed because existing managers do not prove that
// there is a context to return.
BootManagers& RequireBootManagers() {
  std::string missing;
  if (!BootManagersExist(&missing))
    throw std::logic_error("the boot managers are missing: " + missing);
  BootManagers* live = LiveBootManagers();
  if (!live) throw std::logic_error("the boot managers were not made by BuildBootManagers");
  return *live;
}

CameraRig BuildCameraRig(Scene& scene, bool placeVerticalBounds,
                         CameraMovement* (*addRig)(GameObject&)) {
  CameraRig r;
  r.camera = scene.CreateGameObject("Main Camera");
  r.camera->tag = "MainCamera";
  auto* cam = r.camera->AddComponent<Camera>();
  cam->orthographicSize = Art::kCameraSize;
  r.movement = addRig(*r.camera);
  // Read after addRig, so a view size that the mode's script sets while being added is the one
  // used. The side markers are placed once from these numbers, and as children of the camera they
  // follow it without further work.
  const float halfWidth = cam->HalfWidth(), halfHeight = cam->orthographicSize;
  r.upper = r.camera->CreateChild("UpperCameraBound");
  r.lower = r.camera->CreateChild("LowerCameraBound");
  if (placeVerticalBounds) {
    r.upper->transform.SetLocalPosition({0.f, halfHeight});
    r.lower->transform.SetLocalPosition({0.f, -halfHeight});
  }
  r.left = r.camera->CreateChild("LeftCameraBound");
  r.left->transform.SetLocalPosition({-halfWidth, 0.f});
  r.right = r.camera->CreateChild("RightCameraBound");
  r.right->transform.SetLocalPosition({halfWidth, 0.f});
  // The movement script gets the vertical markers only; the side markers go to the player and the
  // run manager.
  r.movement->upperCameraBound = r.upper;
  r.movement->lowerCameraBound = r.lower;
  r.backgroundParent = r.camera->CreateChild("BackgroundParent");
  return r;
}

// The trigger is 40 by 30 around its offset, so the offset decides which edge meets the player.
// With colliderOffsetY at -15 it spans local heights -30 to 0 and its top edge lies on the gas's
// origin.
void BuildGas(GameObject* gas, const GasShape& shape) {
  gas->tag = "Lava";
  auto* collider = gas->AddComponent<BoxCollider2D>();
  collider->SetSize({40.f, 30.f});
  collider->SetOffset({0.f, shape.colliderOffsetY});
  collider->SetIsTrigger(true);
  for (int i = 0; i < 3; ++i) {
    // Gives -0.9, 0 and 0.9 gas widths for i = 0, 1, 2. The fills are one width wide, so
    // neighbours overlap by a tenth and leave no gap.
    const float x = (i - 1) * PlatformArt::kGasWidth * 0.9f;
    GameObject* layer = gas->CreateChild("GasLayer");
    layer->transform.SetLocalPosition({x, shape.layerY});
    auto* sr = layer->AddComponent<SpriteRenderer>();
    sr->sprite = Art::Sprite("gas/" + std::to_string(i));
    sr->flipY = shape.flip;
    sr->sortingOrder = GasOrder;
    GameObject* body = gas->CreateChild("GasBody");
    body->transform.SetLocalPosition({x, shape.bodyY});
    auto* fill = body->AddComponent<SpriteRenderer>();
    fill->sprite = Art::Sprite("gas/" + std::to_string(i));
    fill->flipY = shape.flip;
    // The layer's own sprite, sized to 16 high and sorted one step behind, so the layer's edge
    // stays visible where the two overlap.
    fill->SetSize({PlatformArt::kGasWidth, 16.f});
    fill->sortingOrder = GasOrder - 1;
  }
}

PlayerController* BuildPlayer(Scene& scene, Vector2 start, float mass, const CameraRig& rig,
                              const std::function<PlayerController*(GameObject&)>& addController) {
  GameObject* playerObject = scene.CreateGameObject("Player");
  playerObject->tag = "Player";
  playerObject->transform.SetPosition(start);
  auto* rb = playerObject->AddComponent<Rigidbody2D>();
  rb->SetMass(mass);
  rb->SetFreezeRotation(true);
  auto* body = playerObject->AddComponent<BoxCollider2D>();
  body->SetSize({0.62f, 0.8f});
  // As a trigger the body box reports overlaps without pushing back.
  body->SetIsTrigger(true);
  auto* sr = playerObject->AddComponent<SpriteRenderer>();
  sr->sprite = Art::Sprite("dog/0/idle0");
  sr->sortingOrder = PlayerOrder;
  playerObject->AddComponent<Animator>()->SetController(Art::SkinController(0));
  // Added after the rigidbody, collider, sprite and animator, so it can find them on the object.
  // The feet, shield, dust and camera fields are still unset while addController runs.
  PlayerController* player = addController(*playerObject);
  GameObject* feet = playerObject->CreateChild("Feet");
  // The feet box spans local heights -0.48 to -0.36, while the body ends at -0.4, so the feet
  // reach 0.08 below it. They are also narrower, 0.5 against 0.62. Changing either box or this
  // offset changes what touches a platform first.
  feet->transform.SetLocalPosition({0.f, -0.42f});
  auto* feetCollider = feet->AddComponent<BoxCollider2D>();
  feetCollider->SetSize({0.5f, 0.12f});
  feetCollider->SetFriction(0.f);
  feet->AddComponent<PlayerFeet>()->player = playerObject;
  player->feetCollider = feetCollider;
  GameObject* magnetObject = playerObject->CreateChild("Magnet");
  auto* magnet = magnetObject->AddComponent<Magnet>(*player);
  auto* waves = magnetObject->AddComponent<ParticleSystem>();
  waves->sprite = Art::Sprite("fxRing");
  waves->main.playOnAwake = false;
  // With no speed the rings stay centred on the magnet and only grow and fade. At 6 a second and
  // 0.4 seconds each, two or three are alive at once.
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
  player->leftCameraBound = rig.left;
  player->rightCameraBound = rig.right;
  player->cameraScript = rig.movement;
  // Closes the loop between rig and player: the rig is built first, so its script has no player
  // from this kit until here.
  rig.movement->player = playerObject;
  return player;
}

void WireGameManager(GameManager& gm, const CameraRig& rig, GameObject* gas,
                     GameObject* generationParent, GameObject* startingSceneryParent) {
  gm.gas = gas;
  gm.upperCameraBound = rig.upper;
  gm.lowerCameraBound = rig.lower;
  gm.leftCameraBound = rig.left;
  gm.rightCameraBound = rig.right;
  gm.generationParent = generationParent;
  gm.startingSceneryParent = startingSceneryParent;
  gm.backgroundParent = rig.backgroundParent;
}

}  // namespace ModeSceneKit
