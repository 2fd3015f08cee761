/*
 * Builds the dropper mode's prefabs as closures that assemble their object each time the prefab is
 * built. A platform is two solid halves either side of a hole, with a trigger below that reports a
 * fall through it; pickups reuse the jumper's template after their values are converted to its
 * tuning type. FillGenerator applies the tuning and hands the templates to the run manager, and
 * FillPlayer gives the character its effects and the layer it probes. Closures that take a RunKit
 * store it by value, but the objects it refers to must still be alive when the prefab is built.
 */
#include "Scenes/DropperTemplates.h"

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Environment/Dropper/DropperPlatform.h"
#include "Environment/Dropper/DropperPlatformHole.h"
#include "Environment/Dropper/MovingDropperPlatform.h"
#include "Environment/Dropper/PlatformElementCollisionDetector.h"
#include "Environment/Enemy.h"
#include "Managers/GameManagers/DropperGameManager.h"
#include "Player/DropperPlayerController.h"
#include "Scenes/JumperTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;
using JumperTemplates::EffectOrder;
using JumperTemplates::EnemyOrder;
using JumperTemplates::PlatformOrder;

namespace DropperTemplates {

namespace {

SpriteRenderer* AddSprite(GameObject& go, SpritePtr sprite, int order) {
  auto* sr = go.AddComponent<SpriteRenderer>();
  sr->sprite = std::move(sprite);
  sr->sortingOrder = order;
  return sr;
}

// A half: a solid slab made of two long platform pieces, its collider's top at SurfaceY.
GameObject* Half(GameObject& root, const char* name, float centreX, bool moving) {
  GameObject* half = root.CreateChild(name);
  half->tag = moving ? "DropperMovingPlatform" : "DropperPlatform";
  half->layer = PlatformsLayer;
  half->transform.SetLocalPosition({centreX, 0.f});
  const float piece = PlatformArt::Width(PlatformArt::Kind::LongStatic);
  SpritePtr sprite = Art::PlatformSprite(
      0, moving ? PlatformArt::Kind::LongMoving : PlatformArt::Kind::LongStatic);
  // The two pieces are centred half a piece either side of the middle, so they meet at the half's
  // centre. The collider below is sized by HalfWidth and not by the art, so a change to one width
  // calls for a look at the other.
  for (float x : {-piece / 2.f, piece / 2.f}) {
    GameObject* p = half->CreateChild("Piece");
    p->transform.SetLocalPosition({x, 0.f});
    AddSprite(*p, sprite, PlatformOrder);
  }
  auto* c = half->AddComponent<BoxCollider2D>();
  c->SetSize({HalfWidth, 0.22f});
  // The offset hangs the box from the surface: its centre is at 0.17 - 0.11 = 0.06 and it spans
  // -0.05 to 0.17. A change of the box's height must change the 0.11 as well, or the walking
  // surface leaves SurfaceY.
  c->SetOffset({0.f, SurfaceY - 0.11f});
  c->SetFriction(0.f);
  half->AddComponent<PlatformElementCollisionDetector>();
  return half;
}

// Stays silent until something plays it. With a zero rate and no loop, each play is a single burst
// of 18 puffs at time 0, which fade out through the end colour's zero alpha.
ParticleSystem* PopEffect(GameObject& root) {
  GameObject* fx = root.CreateChild("PopParticle");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->sprite = Art::Sprite("fxPuff");
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.4f;
  ps->main.startLifetime = MinMax(0.3f, 0.6f);
  ps->main.startSpeed = MinMax(1.f, 3.f);
  ps->main.startSize = MinMax(0.2f, 0.4f);
  ps->main.startColor = Color{1.f, 1.f, 1.f, 0.9f};
  ps->emission.rateOverTime = 0.f;
  ps->emission.bursts.push_back({0.f, 18});
  ps->shape.direction = 90.f;
  ps->shape.angle = 180.f;
  ps->overLifetime.endColor = Color{1.f, 1.f, 1.f, 0.f};
  ps->sortingOrder = EffectOrder;
  return ps;
}

// Lays out both kinds of platform around a hole centred on the root. Each half's centre sits half
// a hole plus half its own width from the middle: a hole of 1.33 gives 0.665 + 3.2 = 3.865, so the
// inner edges land at -0.665 and 0.665. A hole of 0 gives 3.2 and the halves meet at the centre.
// `moving` picks the art and tag of the halves; `places` allows or forbids blockers, bees and
// pickups together.
void BuildPlatform(GameObject& root, DropperPlatform& p, float hole, bool moving, bool places) {
  const float offset = hole / 2.f + HalfWidth / 2.f;
  p.leftPlatformElement = Half(root, "LeftPlatformElement", -offset, moving);
  p.rightPlatformElement = Half(root, "RightPlatformElement", offset, moving);
  GameObject* l = root.CreateChild("HoleLeftEdgePoint");
  l->transform.SetLocalPosition({-hole / 2.f, SurfaceY});
  GameObject* r = root.CreateChild("HoleRightEdgePoint");
  r->transform.SetLocalPosition({hole / 2.f, SurfaceY});
  p.holeLeftEdgePoint = l;
  p.holeRightEdgePoint = r;
  // The hole's trigger lies under the halves: the feet meet it once through the hole.
  GameObject* h = root.CreateChild("Hole");
  h->tag = "DropperPlatformHole";
  // The trigger spans -0.45 to -0.25, clear of the halves' underside at -0.05, so a character
  // standing on the surface does not touch it.
  h->transform.SetLocalPosition({0.f, -0.35f});
  auto* trigger = h->AddComponent<BoxCollider2D>();
  // A closed platform still gets a trigger, and the 0.01 keeps its box from having zero width.
  trigger->SetSize({hole > 0.f ? hole : 0.01f, 0.2f});
  trigger->SetIsTrigger(true);
  h->AddComponent<DropperPlatformHole>();
  // These two parents carry the heights: a child at the first one's origin is level with the
  // surface, and at the second one's it floats at PickUpY.
  GameObject* blockers = root.CreateChild("BlockerParent");
  blockers->transform.SetLocalPosition({0.f, SurfaceY});
  GameObject* pickups = root.CreateChild("PickupsParent");
  pickups->transform.SetLocalPosition({0.f, PickUpY});
  p.blockerParent = blockers;
  p.pickupsParent = pickups;
  p.canSpawnBlocker = places;
  p.canSpawnBee = places;
  p.canSpawnPickups = places;
  p.popParticle = PopEffect(root);
}

}  // namespace

// Both kinds share one layout and differ in the component, the art and the tag. The hole is
// TemplateHole here, whatever hole sizes the tuning holds.
Prefab Platform(bool moving, const RunKit& run) {
  return Prefab(moving ? "MovingDropperPlatform" : "StaticDropperPlatform",
                [moving, run](GameObject& root) {
                  DropperPlatform* p = moving ? root.AddComponent<MovingDropperPlatform>(run.player)
                                              : root.AddComponent<DropperPlatform>(run.player);
                  BuildPlatform(root, *p, TemplateHole, moving, true);
                });
}

// Uses the plain DropperPlatform component with static halves, so it carries the same tags and
// layer as any static platform.
Prefab StartingPlatform(const RunKit& run) {
  return Prefab("StartingDropperPlatform", [run](GameObject& root) {
    auto* p = root.AddComponent<DropperPlatform>(run.player);
    BuildPlatform(root, *p, 0.f, false, false);
  });
}

// The body is a child raised above the root, so the root marks the foot: the collider's centre is
// at 0.35 - 0.03 = 0.32 and it spans 0.02 to 0.62. It shares the static halves' tag and layer, so
// the character's probe counts it as a platform.
Prefab Blocker() {
  return Prefab("Blocker", [](GameObject& root) {
    GameObject* body = root.CreateChild("BlockerBody");
    body->tag = "DropperPlatform";
    body->layer = PlatformsLayer;
    body->transform.SetLocalPosition({0.f, 0.35f});
    AddSprite(*body, Art::Sprite("env/" + Art::EnvironmentName(0) + "/blocker"), PlatformOrder + 1);
    auto* c = body->AddComponent<BoxCollider2D>();
    c->SetSize({0.48f, 0.6f});
    c->SetOffset({0.f, -0.03f});
    c->SetFriction(0.f);
  });
}

// The patrol points are siblings of the bee, not its children, so they stay put while it flies
// between them, 2.3 either side of the middle. Zero gravity keeps it at its height, and the
// trigger collider detects overlap without pushing the character.
Prefab BeeStructure() {
  return Prefab("BeeStructure", [](GameObject& root) {
    GameObject* lp = root.CreateChild("LeftPatrolPoint");
    lp->transform.SetLocalPosition({-2.3f, BeeY});
    GameObject* rp = root.CreateChild("RightPatrolPoint");
    rp->transform.SetLocalPosition({2.3f, BeeY});
    GameObject* bee = root.CreateChild("Bee");
    bee->tag = "Enemy";
    bee->transform.SetLocalPosition({0.f, BeeY});
    AddSprite(*bee, Art::Sprite("bee/fly0"), EnemyOrder);
    bee->AddComponent<Animator>()->SetController(Art::BeeController());
    auto* rb = bee->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetFreezeRotation(true);
    auto* c = bee->AddComponent<CircleCollider2D>();
    c->SetRadius(0.26f);
    c->SetIsTrigger(true);
    auto* e = bee->AddComponent<Enemy>();
    e->leftPatrolPoint = lp;
    e->rightPatrolPoint = rp;
  });
}

// Adapts the dropper's values to the jumper's builder by filling a JumperTuning with the one entry
// this type needs. That tuning is a local, so the returned template must not hold a reference to
// it.
Prefab PickUpTemplate(PickUpType type, const DropperTuning& tuning, const RunKit& run) {
  JumperTuning values;
  const DropperTuning::PickUpValues& v = tuning.Values(type);
  values.pickups[type] = {v.strength, v.duration};
  return JumperTemplates::PickUpTemplate(type, values, run);
}

// Still a pickup of type coin, with its strength and duration taken from the separate bigCoin
// entry.
Prefab BigCoin(const DropperTuning& tuning, const RunKit& run) {
  JumperTuning values;
  values.pickups[PickUpType::coin] = {tuning.bigCoin.strength, tuning.bigCoin.duration};
  Prefab coin = JumperTemplates::PickUpTemplate(PickUpType::coin, values, run);
  return Prefab("BigCoin", [coin](GameObject& root) {
    // The ordinary coin has to be built first, because the next lines look up the components it
    // adds in order to swap the sprite and the radius.
    coin.Build(root);
    if (auto* sr = root.GetComponent<SpriteRenderer>()) sr->sprite = Art::Sprite("item/coinBig");
    if (auto* c = root.GetComponent<CircleCollider2D>()) c->SetRadius(0.3f);
  });
}

// Loops until something stops or destroys it. At 24 particles a second living at most 0.4 s, about
// 10 are alive at once, well below the cap of 60.
Prefab CrusherEffect() {
  return Prefab("CrusherEffect", [](GameObject& root) {
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->sprite = Art::Sprite("fxCrush");
    ps->sortingOrder = EffectOrder;
    ps->main.loop = true;
    ps->main.duration = 1.f;
    ps->main.startLifetime = MinMax(0.25f, 0.4f);
    ps->main.startSpeed = MinMax(0.5f, 1.5f);
    ps->main.startSize = MinMax(0.25f, 0.4f);
    ps->main.startColor = Color{1.f, 0.7f, 0.3f, 1.f};
    ps->main.maxParticles = 60;
    ps->emission.rateOverTime = 24.f;
    ps->shape.direction = 270.f;
    ps->shape.angle = 40.f;
    ps->overLifetime.endColor = Color{1.f, 1.f, 1.f, 0.f};
  });
}

Prefab LavaLowerEffect() {
  return Prefab("LavaLowerEffect", [](GameObject& root) {
    AddSprite(root, Art::Sprite("fxGasPushback"), EffectOrder);
  });
}

// `run` carries the player into the platforms, so the character must be created before this is
// called. The big coin has its own builder because it is not a PickUpType.
void FillGenerator(DropperGameManager& gm, const DropperTuning& tuning, const RunKit& run) {
  tuning.Apply(gm);
  gm.startingPlatformPrefab = StartingPlatform(run);
  gm.staticPlatformPrefab = Platform(false, run);
  gm.movingPlatformPrefab = Platform(true, run);
  gm.blockerPrefab = Blocker();
  gm.beeStructerPrefab = BeeStructure();
  gm.shieldPickupPrefab = PickUpTemplate(PickUpType::shield, tuning, run);
  gm.lavaLowerPickupPrefab = PickUpTemplate(PickUpType::lowerLava, tuning, run);
  gm.crusherPickupPrefab = PickUpTemplate(PickUpType::crusher, tuning, run);
  gm.coinPrefab = PickUpTemplate(PickUpType::coin, tuning, run);
  gm.bigCoinPrefab = BigCoin(tuning, run);
  gm.keyPrefab = PickUpTemplate(PickUpType::key, tuning, run);
  gm.seasonalTokenPrefab = PickUpTemplate(PickUpType::seasonalToken, tuning, run);
}

// The mask is built from the same PlatformsLayer constant that the halves and blockers use, so the
// probe follows if the layer's number changes.
void FillPlayer(DropperPlayerController& player) {
  player.lavaLowerEffectAnimationPrefab = LavaLowerEffect();
  player.crusherEffectParticlePrefab = CrusherEffect();
  player.platformsLayerMask = LayerMask::Layer(PlatformsLayer);
}

}  // namespace DropperTemplates
