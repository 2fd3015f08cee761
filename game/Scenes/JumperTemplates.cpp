/*
 * Describes the jumper's world objects as prefabs, each a name plus a lambda that adds components
 * to an empty root when an instance is built. FillGenerator and FillPlayer are the way in: they
 * store these templates in the run manager and the character. Because the lambdas run long after
 * the functions return, they capture copies of their data instead of references to the tuning.
 * Structures and coin fields also create child objects that mark their bounds, and coins reuse the
 * pickup template.
 */
#include "Scenes/JumperTemplates.h"

#include "Art/Art.h"
#include "Art/PlatformArt.h"
#include "Environment/BrokenPlatform.h"
#include "Environment/CoinSpriteSwapper.h"
#include "Environment/Enemy.h"
#include "Environment/HorizontalPlatform.h"
#include "Environment/PickUp.h"
#include "Environment/Structure.h"
#include "Environment/SwitchingPlatform.h"
#include "Environment/VerticalPlatform.h"
#include "Managers/GameManagers/JumperGameManager.h"
#include "Player/JumperPlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

namespace JumperTemplates {

namespace {

// Returns the renderer so that callers can go on to tint it, size it or keep it in a list.
SpriteRenderer* AddSprite(GameObject& go, SpritePtr sprite, int order) {
  auto* sr = go.AddComponent<SpriteRenderer>();
  sr->sprite = std::move(sprite);
  sr->sortingOrder = order;
  return sr;
}

// Static has no case of its own: it takes the default, as would a value added to the enum later.
PlatformArt::Kind ArtKind(JumperGameManager::PlatformType t) {
  switch (t) {
    case JumperGameManager::PlatformType::Broken:
      return PlatformArt::Kind::Broken;
    case JumperGameManager::PlatformType::Short:
      return PlatformArt::Kind::Short;
    case JumperGameManager::PlatformType::Moving:
      return PlatformArt::Kind::Moving;
    case JumperGameManager::PlatformType::Shifting:
      return PlatformArt::Kind::Shifting;
    default:
      return PlatformArt::Kind::Static;
  }
}

// A one-way platform body: the collider's top is the sprite's top surface.
void AddPlatformBody(GameObject& go, float width) {
  auto* c = go.AddComponent<BoxCollider2D>();
  c->SetSize({width - 0.06f, 0.22f});
  // The offset is half the platform's height less half the collider's 0.22, which brings the two
  // top edges level. The width is cut by 0.06, or 0.03 at each end.
  c->SetOffset({0.f, PlatformArt::kHeight / 2.f - 0.11f});
  c->SetOneWay(true);
}

// The switch has no default, so a compiler can warn when a new pickup type lacks a name. A value
// outside the cases falls through to the coin.
const char* ItemName(PickUpType type) {
  switch (type) {
    case PickUpType::smallBoost:
      return "item/smallBoost";
    case PickUpType::bigBoost:
      return "item/bigBoost";
    case PickUpType::jump:
      return "item/jump";
    case PickUpType::lowerLava:
      return "item/lowerLava";
    case PickUpType::shield:
      return "item/shield";
    case PickUpType::crusher:
      return "item/crusher";
    case PickUpType::coin:
      return "item/coin";
    case PickUpType::key:
      return "item/key";
    case PickUpType::seasonalToken:
      return "item/token";
  }
  return "item/coin";
}

// Several types share a sound: both flight boosts and the crusher play the booster one. As in
// ItemName, an unlisted value ends as a coin.
PickUpSound SoundOf(PickUpType type) {
  switch (type) {
    case PickUpType::smallBoost:
    case PickUpType::bigBoost:
    case PickUpType::crusher:
      return PickUpSound::booster;
    case PickUpType::jump:
      return PickUpSound::jumpboost;
    case PickUpType::lowerLava:
      return PickUpSound::lavalow;
    case PickUpType::shield:
      return PickUpSound::shield;
    case PickUpType::coin:
      return PickUpSound::coin;
    case PickUpType::key:
      return PickUpSound::key;
    case PickUpType::seasonalToken:
      return PickUpSound::gem;
  }
  return PickUpSound::coin;
}

// Builds the pickup template straight onto a new child, so a coin in a field gets the same tag,
// collider and components as a single pickup.
void AddCoin(GameObject& root, Vector2 local, const JumperTuning& tuning, const RunKit& run) {
  GameObject* coin = root.CreateChild("Coin");
  coin->transform.SetLocalPosition(local);
  PickUpTemplate(PickUpType::coin, tuning, run).Build(*coin);
}

// Initialises a structure's sliding platform on its first frame, when the structure has been
// placed: its limits are heights within the structure.
class StructureVerticalLimits : public Component {
 public:
  // Offsets from the structure's own height, set by EnemyStructure before the first frame.
  float up = 0.f, down = 0.f;
  // The limits can't be worked out while the template is built, since the structure has not been
  // moved to its place yet. With the structure at height 12, up 1.5 and down -0.5, the platform is
  // given the limits 13.5 and 11.5. Without a parent the offsets count from 0.
  void Start() override {
    Transform* parent = transform().Parent();
    float base = parent ? parent->Position().y : 0.f;
    if (auto* v = GetComponent<VerticalPlatform>()) v->Init(base + up, base + down);
  }
};

}  // namespace

// The kind indexes the name table directly and nothing checks it, so it must be from 0 to 4.
Prefab Platform(int kind) {
  auto type = static_cast<JumperGameManager::PlatformType>(kind);
  // The order must match the values of PlatformType; a reordered enum would give templates the
  // wrong names.
  static const char* names[] = {"StaticPlatform", "BrokenPlatform", "ShortPlatform",
                                "MovingPlatform", "ShiftingPlatform"};
  return Prefab(names[kind], [type](GameObject& root) {
    PlatformArt::Kind artKind = ArtKind(type);
    AddSprite(root, Art::PlatformSprite(0, artKind), PlatformOrder);
    // The body takes its width from the same art kind as the sprite, so a short platform also gets
    // a short collider.
    AddPlatformBody(root, PlatformArt::Width(artKind));
    // Only three kinds need a behaviour of their own; static and short platforms are complete with
    // sprite and body.
    switch (type) {
      case JumperGameManager::PlatformType::Broken: {
        root.AddComponent<BrokenPlatform>();
        root.AddComponent<Animator>()->SetController(Art::BrokenPlatformController(0));
        break;
      }
      case JumperGameManager::PlatformType::Moving:
        root.AddComponent<HorizontalPlatform>();
        break;
      case JumperGameManager::PlatformType::Shifting:
        root.AddComponent<SwitchingPlatform>();
        break;
      default:
        break;
    }
  });
}

Prefab PickUpTemplate(PickUpType type, const JumperTuning& tuning, const RunKit& run) {
  // Copied out now, so that the template does not depend on the tuning still existing when a
  // pickup is built.
  JumperTuning::PickUpValues values = tuning.Values(type);
  return Prefab(PickUpTypeName(type), [type, values, run](GameObject& root) {
    // Coins carry a tag of their own, apart from all other pickups.
    root.tag = type == PickUpType::coin ? "Coin" : "PickUp";
    AddSprite(root, Art::Sprite(ItemName(type)), PickUpOrder);
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetRadius(type == PickUpType::coin ? 0.22f : 0.3f);
    // A trigger reports the touch without blocking the character's movement.
    c->SetIsTrigger(true);
    auto* p = root.AddComponent<PickUp>(run.managers.seasonalEvents, run.quests);
    p->pickUpType = type;
    p->sound = SoundOf(type);
    p->strength = values.strength;
    p->duration = values.duration;
    p->collectEffect = CollectEffect();
    // Only coins change their look, and the swapper needs the player for that, which is why the
    // kit carries it.
    if (type == PickUpType::coin)
      root.AddComponent<CoinSpriteSwapper>(run.player)->doubleCoinsSprite =
          Art::Sprite("item/coinDouble");
  });
}

// The whole description is captured by value, so the template stays valid after the tuning's list
// changes or goes away. The positions in it are relative to the structure's root.
Prefab EnemyStructure(const JumperTuning::EnemyStructure& data) {
  return Prefab(data.name, [data](GameObject& root) {
    auto* s = root.AddComponent<Structure>();
    // Empty children serve as markers for the bounds: being parented to the root, they move with
    // the structure wherever it is placed.
    GameObject* top = root.CreateChild("TopEnd");
    top->transform.SetLocalPosition({0.f, data.top});
    GameObject* l = root.CreateChild("LeftEdge");
    l->transform.SetLocalPosition({data.left, 0.f});
    GameObject* r = root.CreateChild("RightEdge");
    r->transform.SetLocalPosition({data.right, 0.f});
    s->topEnd = top;
    s->leftEdge = l;
    s->rightEdge = r;
    // Numbers the children in the order of the data: Platform0, Platform1 and so on.
    int i = 0;
    for (const auto& p : data.platforms) {
      GameObject* g = root.CreateChild("Platform" + std::to_string(i++));
      g->transform.SetLocalPosition({p.x, p.y});
      // The structure keeps the renderers of its platforms. They start with the art of environment
      // 0.
      s->platforms.push_back(
          AddSprite(*g, Art::PlatformSprite(0, PlatformArt::Kind::Static), PlatformOrder));
      AddPlatformBody(*g, PlatformArt::Width(PlatformArt::Kind::Static));
      if (p.vertical) {
        g->AddComponent<VerticalPlatform>()->speed = 0.8f;
        // The limits are only stored here; the helper passes them to the VerticalPlatform in its
        // Start, once the structure's height is final.
        auto* limits = g->AddComponent<StructureVerticalLimits>();
        limits->down = p.moveDown;
        limits->up = p.moveUp;
      }
    }
    // The patrol points are children of the root and not of the bee. Under the bee they would move
    // along with it and it would never reach them.
    GameObject* lp = root.CreateChild("LeftPatrolPoint");
    lp->transform.SetLocalPosition({data.beeLeft, data.beeY});
    GameObject* rp = root.CreateChild("RightPatrolPoint");
    rp->transform.SetLocalPosition({data.beeRight, data.beeY});
    GameObject* bee = root.CreateChild("Bee");
    bee->tag = "Enemy";
    // Starts midway between its patrol points: with -1 and 2 that is x = 0.5.
    bee->transform.SetLocalPosition({(data.beeLeft + data.beeRight) / 2.f, data.beeY});
    AddSprite(*bee, Art::Sprite("bee/fly0"), EnemyOrder);
    bee->AddComponent<Animator>()->SetController(Art::BeeController());
    auto* rb = bee->AddComponent<Rigidbody2D>();
    // Without this the scene's gravity would pull the bee down from its patrol height. The frozen
    // rotation keeps it upright.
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

Prefab CoinField(const JumperTuning::CoinField& data, const JumperTuning& tuning,
                 const RunKit& run) {
  // A reduced tuning holding just the coin's values, since that is the only entry the coins look
  // up. The lambda can then own a small copy instead of the full tuning with all its structures.
  JumperTuning coinTuning;
  coinTuning.pickups[PickUpType::coin] = tuning.Values(PickUpType::coin);
  return Prefab(data.name, [data, coinTuning, run](GameObject& root) {
    // Hides the function's parameter of the same name, which the lambda does not capture.
    const JumperTuning& tuning = coinTuning;
    auto* s = root.AddComponent<Structure>();
    float top = data.Top();
    size_t widest = 0;
    for (auto& row : data.rows) widest = std::max(widest, row.size());
    // Half the width of the longest row, measured between the centres of its outer cells. Five
    // cells at a spacing of 0.45 give 4 * 0.45 / 2 = 0.9. The test for zero keeps the unsigned
    // subtraction from wrapping when all rows are empty.
    float half = data.spacing * static_cast<float>(widest > 0 ? widest - 1 : 0) / 2.f;
    GameObject* t = root.CreateChild("TopEnd");
    t->transform.SetLocalPosition({0.f, top});
    GameObject* l = root.CreateChild("LeftEdge");
    l->transform.SetLocalPosition({-half, 0.f});
    GameObject* r = root.CreateChild("RightEdge");
    r->transform.SetLocalPosition({half, 0.f});
    s->topEnd = t;
    s->leftEdge = l;
    s->rightEdge = r;
    for (size_t row = 0; row < data.rows.size(); ++row) {
      const std::string& cells = data.rows[row];
      // Row 0 is the top one and later rows go down by one spacing each.
      float y = top - data.spacing * static_cast<float>(row);
      // Each row is centred by its own length, not by the widest. At a spacing of 0.45, "o.o" puts
      // coins at -0.45 and 0.45, and the middle cell stays empty. For an empty row the subtraction
      // wraps, but the loop below then makes no pass and the result goes unused.
      float rowHalf = data.spacing * static_cast<float>(cells.size() - 1) / 2.f;
      for (size_t col = 0; col < cells.size(); ++col)
        if (cells[col] == 'o')
          AddCoin(root, {-rowHalf + data.spacing * static_cast<float>(col), y}, tuning, run);
    }
  });
}

Prefab Background(int environment) {
  return Prefab("Background", [environment](GameObject& root) {
    // The sprite is looked up by the environment's name when the object is built. The size is set
    // only if a sprite was found.
    auto* sr =
        AddSprite(root, Art::Sprite("env/" + Art::EnvironmentName(environment) + "/background"),
                  BackgroundOrder);
    // Fills the view whatever its aspect (the camera shows 10 units of height).
    if (sr->sprite) sr->SetSize({7.f, 11.f});
  });
}

Prefab StartingScenery(int environment) {
  return Prefab("StartingScenery", [environment](GameObject& root) {
    GameObject* ground = root.CreateChild("Ground");
    // The ground's origin is its middle, so it goes half a platform's height below GroundY to
    // bring the top surface to that height.
    ground->transform.SetLocalPosition({0.f, GroundY - PlatformArt::kHeight / 2.f});
    // Two long pieces side by side make up the ground to look at, while the single body added
    // after the loop spans both, so there is no seam to catch on.
    for (float x : {-1.6f, 1.6f}) {
      GameObject* piece = ground->CreateChild("GroundPiece");
      piece->transform.SetLocalPosition({x, 0.f});
      AddSprite(*piece, Art::PlatformSprite(environment, PlatformArt::Kind::LongStatic),
                PlatformOrder);
    }
    AddPlatformBody(*ground, 6.4f);
    const Vector2 steps[] = {{-1.1f, -1.8f}, {1.0f, 0.1f}};
    for (Vector2 p : steps) {
      GameObject* step = root.CreateChild("Step");
      step->transform.SetLocalPosition(p);
      AddSprite(*step, Art::PlatformSprite(environment, PlatformArt::Kind::Static), PlatformOrder);
      AddPlatformBody(*step, PlatformArt::Width(PlatformArt::Kind::Static));
    }
    GameObject* cat = root.CreateChild("Cat");
    cat->tag = "Cat";
    // Just above the ground's surface, at -4 + 0.42 = -3.58. CatOrder is below PlatformOrder, so
    // platforms are drawn in front of the cat.
    cat->transform.SetLocalPosition({1.7f, GroundY + 0.42f});
    AddSprite(*cat, Art::Sprite("cat/idle0"), CatOrder);
    cat->AddComponent<Animator>()->SetController(Art::CatController());
    for (Vector2 p : {Vector2{-1.8f, 3.2f}, Vector2{1.4f, 4.2f}}) {
      GameObject* cloud = root.CreateChild("Cloud");
      cloud->transform.SetLocalPosition(p);
      // One step above the background, so the clouds show against it but stay behind everything
      // else.
      auto* sr = AddSprite(*cloud, Art::Sprite("cloud"), BackgroundOrder + 1);
      sr->color.a = 0.8f;
    }
  });
}

namespace {
// Shared recipe for the particle effects. `rate` feeds a steady stream and `burst` an instant
// puff; an effect may use either. All arguments are captured by value, strings included, because
// the prefab is built later.
Prefab Particles(const std::string& name, const std::string& sprite, Color colour, float rate,
                 float size, float speedMin, float speedMax, float direction, float angle,
                 float lifetime, bool loop, int burst = 0) {
  return Prefab(name, [=](GameObject& root) {
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->sprite = Art::Sprite(sprite);
    ps->sortingOrder = EffectOrder;
    ps->main.loop = loop;
    ps->main.duration = loop ? 1.f : 0.5f;
    // The lower bound is 70% of the given value, here and for the size, so that particles differ a
    // little: a lifetime of 0.5 becomes 0.35 to 0.5.
    ps->main.startLifetime = MinMax(lifetime * 0.7f, lifetime);
    ps->main.startSpeed = MinMax(speedMin, speedMax);
    ps->main.startSize = MinMax(size * 0.7f, size);
    ps->main.startColor = colour;
    ps->main.maxParticles = 80;
    ps->emission.rateOverTime = rate;
    // The burst goes off at time 0, as soon as the effect starts.
    if (burst > 0) ps->emission.bursts.push_back({0.f, burst});
    ps->shape.direction = direction;
    ps->shape.angle = angle;
    // Fades to zero alpha, so particles vanish gradually instead of popping out at the end of
    // their life.
    ps->overLifetime.endColor = Color{1.f, 1.f, 1.f, 0.f};
    ps->overLifetime.endSize = 0.4f;
  });
}
}  // namespace

// The three flight boosts share this and differ in colour, rate and size. It loops, so whoever
// spawns it has to end it.
Prefab Trail(float r, float g, float b, float rate, float size) {
  return Particles("BoostTrail", "fxFlame", Color{r, g, b, 1.f}, rate, size, 1.f, 2.5f, 270.f, 18.f,
                   0.5f, true);
}

Prefab JumpEffect() {
  return Particles("JumpEffect", "fxSpringGlow", Color{0.5f, 1.f, 0.6f, 1.f}, 8.f, 0.5f, 0.2f, 0.6f,
                   270.f, 30.f, 0.6f, true);
}

Prefab LavaLowerEffect() {
  // A single tinted sprite and not a particle system, so it does not go through Particles.
  return Prefab("LavaLowerEffect", [](GameObject& root) {
    auto* sr = AddSprite(root, Art::Sprite("fxArrowDown"), EffectOrder);
    sr->color = Color{0.6f, 1.f, 0.5f, 0.9f};
  });
}

Prefab CollectEffect() {
  return Particles("CollectEffect", "fxSpark", Color{1.f, 0.95f, 0.5f, 1.f}, 0.f, 0.25f, 1.f, 2.5f,
                   90.f, 180.f, 0.4f, false, 8);
}

// Meant to run once for each run manager: the prefab fields are simply overwritten, but the two
// structure lists are appended to, so a second call would double their entries.
void FillGenerator(JumperGameManager& gm, const JumperTuning& tuning, const RunKit& run) {
  using PT = JumperGameManager::PlatformType;
  tuning.Apply(gm);
  gm.staticPlatformPrefab = Platform(static_cast<int>(PT::Static));
  gm.brokenPlatformPrefab = Platform(static_cast<int>(PT::Broken));
  gm.shortPlatformPrefab = Platform(static_cast<int>(PT::Short));
  gm.movingPlatformPrefab = Platform(static_cast<int>(PT::Moving));
  gm.shiftingPlatformPrefab = Platform(static_cast<int>(PT::Shifting));
  // One template for each description, in the order of the tuning, so an index into the manager's
  // list matches the tuning's as long as the list was empty before.
  for (const auto& s : tuning.enemyStructures) gm.enemyStructures.push_back(EnemyStructure(s));
  for (const auto& f : tuning.coinFields) gm.coinStructures.push_back(CoinField(f, tuning, run));
  gm.jumpBoostPrefab = PickUpTemplate(PickUpType::jump, tuning, run);
  gm.smallFlyBoostPrefab = PickUpTemplate(PickUpType::smallBoost, tuning, run);
  gm.bigFlyBoostPrefab = PickUpTemplate(PickUpType::bigBoost, tuning, run);
  gm.lowerLavaBoostPrefab = PickUpTemplate(PickUpType::lowerLava, tuning, run);
  gm.shiledBoostPrefab = PickUpTemplate(PickUpType::shield, tuning, run);
  gm.keyPrefab = PickUpTemplate(PickUpType::key, tuning, run);
  gm.seasonalTokenPrefab = PickUpTemplate(PickUpType::seasonalToken, tuning, run);
}

// Stores templates only; nothing is spawned here. The trails grow denser from the small boost (30)
// to the big boost (50) and the head start (60).
void FillPlayer(JumperPlayerController& player) {
  player.smallBoostParticlePrefab = Trail(1.f, 0.8f, 0.3f, 30.f, 0.35f);
  player.bigBoostParticlePrefab = Trail(1.f, 0.45f, 0.2f, 50.f, 0.5f);
  player.headstartParticlePrefab = Trail(0.4f, 0.8f, 1.f, 60.f, 0.55f);
  player.jumpEffectParticlePrefab = JumpEffect();
  player.lavaLowerEffectAnimationPrefab = LavaLowerEffect();
}

}  // namespace JumperTemplates
