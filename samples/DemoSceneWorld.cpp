/*
 * Dresses the physics playground with a camera, scenery, animated actors and particle effects. The
 * builder makes the camera first, because the background takes its position and size from it, then
 * puts sprites on the bodies that already exist and adds actors moved purely by script. Small
 * components drive those actors from elapsed frame time; the ones that trigger bursts hold a plain
 * pointer to a particle system, which the builder fills in. Crates appear later, so their look is
 * applied by a separate function called from the crate prefab.
 */
#include "samples/DemoSceneWorld.h"

#include <cmath>
#include <string>

#include "Art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace qf;

namespace {

// Draw layers from back to front. The gaps leave room for in-between values: the clouds sit at
// -99, the gas at -1 and the magnet waves at 9, just behind the dog.
constexpr int kBackgroundOrder = -100, kPlatformOrder = 0, kPickupOrder = 5, kCharacterOrder = 10,
              kFxOrder = 20;

SpriteRenderer* AddSprite(GameObject* go, const std::string& sprite, int order) {
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Art::Sprite(sprite);
  sr->sortingOrder = order;
  return sr;
}

// Keeps the background centred on the camera.
class DemoBackdrop : public Component {
 public:
  void LateUpdate() override {
    if (Camera* c = Camera::Main()) transform().SetPosition(c->transform().Position());
  }
};

// The dog bounces on its platform forever: a take-off, a rise, the peak, the fall and a
// landing puff, with the magnet's waves around it.
class DemoBouncer : public Component {
 public:
  // groundY is the height at landing, height the rise above it and period the seconds one bounce
  // takes. The period divides below, so it must stay above zero.
  float groundY = 0.f, height = 2.4f, period = 1.5f;
  ParticleSystem* dust = nullptr;
  void Update() override {
    Animator* anim = GetComponent<Animator>();
    float before = t;
    t += Time::DeltaTime();
    // Both phases run from 0 up to 1, and a landing shows as the phase wrapping round. With a
    // period of 1.5, t going from 1.48 to 1.52 takes it from about 0.99 to 0.01.
    float phase = std::fmod(t, period) / period, prev = std::fmod(before, period) / period;
    if (phase < prev) {  // landed: bounce again
      if (anim) anim->SetTrigger("jump");
      if (dust) dust->Emit(8);
      peaked = false;
    }
    // The flag lets the peak fire once per bounce, although the phase stays above 0.5 for many
    // frames; landing arms it again.
    if (!peaked && phase >= 0.5f) {
      if (anim) {
        // A jump trigger that has not been used yet is withdrawn, so it cannot restart the
        // take-off after the peak.
        anim->ResetTrigger("jump");
        anim->SetTrigger("peak");
      }
      peaked = true;
    }
    if (anim) anim->SetBool("floating", phase < 0.4f);
    // A parabola that is 0 at phases 0 and 1 and full height at 0.5. With groundY -7.15 and height
    // 0.85 the top is -6.3, and at phase 0.25 the dog is at about -6.51.
    float y = groundY + height * 4.f * phase * (1.f - phase);
    transform().SetPosition({transform().Position().x, y});
  }

 private:
  float t = 0.f;
  bool peaked = false;
};

// Flies between two x positions, facing where it goes (the art faces left).
class DemoPatrol : public Component {
 public:
  // The bounds are world x positions, and left must be smaller than right.
  float left = 0.f, right = 1.f, speed = 1.2f;
  void Update() override {
    Vector2 p = transform().Position();
    p.x += (goingRight ? speed : -speed) * Time::DeltaTime();
    // Each bound counts only while heading towards it, so an object that is still slightly past it
    // after turning does not turn back again. The position is not clamped, and may overshoot by
    // part of a frame's step.
    if (goingRight && p.x >= right) goingRight = false;
    if (!goingRight && p.x <= left) goingRight = true;
    transform().SetPosition(p);
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->flipX = goingRight;
  }

 private:
  bool goingRight = true;
};

// The cat lets one go every few seconds.
class DemoCat : public Component {
 public:
  ParticleSystem* puff = nullptr;
  void Update() override {
    t += Time::DeltaTime();
    if (t >= 3.f) {
      t = 0.f;
      if (auto* a = GetComponent<Animator>()) a->SetTrigger("fart");
      if (puff) puff->Emit(6);
    }
  }

 private:
  // Starts part of the way through the 3 second wait, so the first puff comes after about 1.2
  // seconds.
  float t = 1.8f;
};

// Sparkles where a crate passes the counting gate.
class DemoGateSparkle : public Component {
 public:
  ParticleSystem* sparkles = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    if (!sparkles || !other.CompareTag("Crate")) return;
    // One system serves all the crates, so it has to be moved to the crate before it emits.
    sparkles->transform().SetPosition(other.transform().Position());
    sparkles->Emit(10);
  }
};

// An effect drawn over the world that plays only when asked, with the start ranges of its
// particles.
ParticleSystem* Effect(GameObject* go, const char* sprite, MinMax lifetime, MinMax speed,
                       MinMax size, Color color) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->sprite = Art::Sprite(sprite);
  ps->sortingOrder = kFxOrder;
  // Nothing is shown until Emit is called, unless the caller turns this back on, as the runner's
  // trail does.
  ps->main.playOnAwake = false;
  ps->main.startLifetime = lifetime;
  ps->main.startSpeed = speed;
  ps->main.startSize = size;
  ps->main.startColor = color;
  return ps;
}

// Made as a child, so the dust source moves with its parent and `local` is an offset from it. The
// system is returned for the caller to keep or retune.
ParticleSystem* Dust(GameObject* parent, Vector2 local) {
  GameObject* go = parent->CreateChild("Dust");
  go->transform.SetLocalPosition(local);
  auto* ps =
      Effect(go, "fxPuff", {0.35f, 0.6f}, {0.6f, 1.4f}, {0.16f, 0.28f}, {1.f, 0.97f, 0.9f, 0.9f});
  ps->main.gravityModifier = 0.05f;
  ps->main.drag = 2.f;
  ps->shape.kind = ParticleSystem::Shape::Kind::Cone;
  ps->shape.direction = 90.f;
  ps->shape.angle = 70.f;
  ps->overLifetime.endColor = {1, 1, 1, 0};
  ps->overLifetime.endSize = 1.6f;
  return ps;
}

}  // namespace

// Changes only the look: the sprite is drawn larger than the crate's 0.6 by 0.6 collider, which
// stays as the prefab set it.
void DecorateDemoCrate(GameObject& crate) {
  auto* sr = crate.AddComponent<SpriteRenderer>();
  sr->sprite = Art::Sprite("env/meadow/blocker");
  sr->SetSize({0.75f, 0.875f});
  sr->sortingOrder = kPickupOrder;
}

void BuildDemoWorld(Scene& scene) {
  // The camera frames the falling crates on the left and a little show on the right.
  GameObject* camGo = scene.CreateGameObject("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform.SetPosition({1.f, -3.6f});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 6.2f;

  GameObject* bg = scene.CreateGameObject("Background");
  bg->transform.SetPosition(camGo->transform.Position());
  auto* bgr = AddSprite(bg, "env/meadow/background", kBackgroundOrder);
  // Twice the half extents fills the view, and the extra 0.2 leaves a margin of 0.1 on each side.
  // The size is taken once, here; the backdrop component updates only the position.
  bgr->SetSize({2.f * cam->HalfWidth() + 0.2f, 2.f * cam->HalfHeight() + 0.2f});
  bg->AddComponent<DemoBackdrop>();
  // Each entry is x, y and scale.
  for (auto [x, y, s] : {std::tuple{-1.2f, 0.8f, 1.f}, std::tuple{3.3f, -4.2f, 0.7f}}) {
    GameObject* c = scene.CreateGameObject("Cloud");
    c->transform.SetPosition({x, y});
    c->transform.SetLocalScale({s, s});
    AddSprite(c, "cloud", kBackgroundOrder + 1)->color = {1, 1, 1, 0.85f};
  }

  // Looks for the demo's physics pieces (built before this).
  if (GameObject* ground = GameObject::Find("Ground")) {
    auto* sr = AddSprite(ground, "env/meadow/longStatic", kPlatformOrder);
    // Slightly larger than the 4 by 0.5 collider beneath, so the art covers the body's edges; the
    // ledge below is treated likewise.
    sr->SetSize({4.4f, 0.62f});
  }
  if (GameObject* ledge = GameObject::Find("OneWayLedge")) {
    auto* sr = AddSprite(ledge, "env/meadow/static", kPlatformOrder);
    sr->SetSize({3.1f, 0.45f});
  }
  if (GameObject* gate = GameObject::Find("CounterGate")) {
    // A separate object, not a child of the gate, since it is moved to each passing crate.
    GameObject* fx = scene.CreateGameObject("GateSparkles");
    auto* ps =
        Effect(fx, "fxSpark", {0.4f, 0.8f}, {1.5f, 3.f}, {0.12f, 0.22f}, {1.f, 0.9f, 0.4f, 1.f});
    ps->main.angularVelocity = {-180.f, 180.f};
    ps->main.gravityModifier = 0.3f;
    ps->shape.kind = ParticleSystem::Shape::Kind::Circle;
    ps->shape.radius = 0.2f;
    ps->overLifetime.endColor = {1, 1, 1, 0};
    ps->overLifetime.endSize = 0.3f;
    gate->AddComponent<DemoGateSparkle>()->sparkles = ps;
  }

  // The gas creeping in at the bottom.
  GameObject* gas = scene.CreateGameObject("Gas");
  gas->transform.SetPosition({1.f, -11.1f});
  AddSprite(gas, "gas/0", kPlatformOrder - 1);
  gas->transform.SetLocalScale({1.15f, 1.f});

  // The right-hand show: one platform of each kind, bottom to top.
  struct Piece {
    const char* kind;
    float y;
  };
  const Piece pieces[] = {
      {"moving", -7.7f}, {"broken", -5.5f}, {"shifting", -3.4f}, {"short", -1.3f}};
  // The kind ends both the object's name and the sprite path, so it must match an art name:
  // "broken" loads "env/meadow/broken". These platforms get no collider, so the actors on them
  // rely on matching heights.
  for (const Piece& p : pieces) {
    GameObject* go = scene.CreateGameObject(std::string("Platform ") + p.kind);
    go->transform.SetPosition({3.35f, p.y});
    AddSprite(go, std::string("env/meadow/") + p.kind, kPlatformOrder);
  }

  // The dog, bouncing on the moving platform.
  GameObject* dog = scene.CreateGameObject("Dog");
  dog->tag = "Player";
  dog->transform.SetPosition({3.35f, -7.15f});
  AddSprite(dog, "dog/0/idle0", kCharacterOrder);
  auto* anim = dog->AddComponent<Animator>();
  anim->SetController(Art::SkinController(0));
  auto* bouncer = dog->AddComponent<DemoBouncer>();
  // Same as the starting height, 0.55 above the centre of the moving platform at -7.7. If that
  // platform moves, both numbers must follow.
  bouncer->groundY = -7.15f;
  bouncer->height = 0.85f;
  bouncer->period = 1.1f;
  bouncer->dust = Dust(dog, {0.f, -0.4f});
  {
    GameObject* waves = dog->CreateChild("MagnetWaves");
    auto* ps = waves->AddComponent<ParticleSystem>();
    ps->sprite = Art::Sprite("fxRing");
    ps->sortingOrder = kCharacterOrder - 1;
    // Particles live in the dog's own space, so the rings travel with it as it bounces. Their
    // start speed of zero keeps them centred while they grow and fade.
    ps->main.worldSpace = false;
    ps->main.startLifetime = 0.9f;
    ps->main.startSpeed = 0.f;
    ps->main.startSize = 0.5f;
    ps->main.startColor = {1.f, 0.45f, 0.5f, 0.8f};
    // At 2.5 rings a second, each living 0.9 seconds, two or three are visible at a time.
    ps->emission.rateOverTime = 2.5f;
    ps->overLifetime.endSize = 3.f;
    ps->overLifetime.endColor = {1, 1, 1, 0};
  }

  // A second dog in another skin runs on the ledge top (a trail of dust behind it).
  GameObject* runner = scene.CreateGameObject("Runner");
  runner->transform.SetPosition({-1.5f, -1.42f});
  AddSprite(runner, "dog/1/idle0", kCharacterOrder);
  auto* ra = runner->AddComponent<Animator>();
  ra->SetController(Art::SkinController(1));
  ra->SetBool("running", true);
  auto* rp = runner->AddComponent<DemoPatrol>();
  // The ledge spans x -3 to 0. The runner has no body to hold it there, so these bounds are what
  // keep it on top.
  rp->left = -2.1f;
  rp->right = -0.7f;
  rp->speed = 1.1f;
  {
    ParticleSystem* trail = Dust(runner, {-0.2f, -0.42f});
    // Turns the on-demand puff into a steady stream, with smaller and slower particles than a
    // landing gives.
    trail->main.playOnAwake = true;
    trail->emission.rateOverTime = 9.f;
    trail->main.startSize = {0.1f, 0.18f};
    trail->main.startSpeed = {0.2f, 0.6f};
  }

  // The cat on the short platform, the bee patrolling above it.
  GameObject* cat = scene.CreateGameObject("Cat");
  cat->tag = "Cat";
  cat->transform.SetPosition({3.25f, -0.72f});
  AddSprite(cat, "cat/idle0", kCharacterOrder);
  cat->AddComponent<Animator>()->SetController(Art::CatController());
  {
    GameObject* puffGo = cat->CreateChild("Puff");
    puffGo->transform.SetLocalPosition({0.32f, -0.25f});
    auto* ps = Effect(puffGo, "fxPuff", {0.8f, 1.3f}, {0.3f, 0.8f}, {0.2f, 0.35f},
                      {0.62f, 0.9f, 0.45f, 0.85f});
    ps->shape.direction = 20.f;
    ps->shape.angle = 40.f;
    ps->overLifetime.endColor = {1, 1, 1, 0};
    ps->overLifetime.endSize = 2.2f;
    cat->AddComponent<DemoCat>()->puff = ps;
  }
  GameObject* bee = scene.CreateGameObject("Bee");
  bee->tag = "Enemy";
  bee->transform.SetPosition({3.f, 1.2f});
  AddSprite(bee, "bee/fly0", kCharacterOrder);
  bee->AddComponent<Animator>()->SetController(Art::BeeController());
  auto* bp = bee->AddComponent<DemoPatrol>();
  // The range is 1.8 wide, so at the default speed of 1.2 one crossing takes 1.5 seconds.
  bp->left = 2.3f;
  bp->right = 4.1f;

  // Coins (one in its double-coin look) and the pickups, spinning in a row at the top.
  const char* items[] = {"coin", "coinDouble", "coin", "gem"};
  // The count must match the array above. The step of 0.62 puts the four at x -2, -1.38, -0.76 and
  // -0.14.
  for (int i = 0; i < 4; ++i) {
    GameObject* c = scene.CreateGameObject("Coin");
    c->tag = "Coin";
    c->transform.SetPosition({-2.f + i * 0.62f, 2.05f});
    AddSprite(c, std::string("item/") + items[i], kPickupOrder);
    c->AddComponent<Animator>()->SetController(Art::CoinController());
  }
  const char* pickups[] = {"shield", "magnet", "jump", "bigBoost", "lowerLava", "key"};
  for (int i = 0; i < 6; ++i) {
    GameObject* p = scene.CreateGameObject("PickUp");
    p->tag = "PickUp";
    // Odd entries sit 0.1 lower, so the row zigzags between y 1.25 and 1.15.
    p->transform.SetPosition({-2.05f + i * 0.56f, 1.25f - (i % 2) * 0.1f});
    p->transform.SetLocalScale({0.85f, 0.85f});
    AddSprite(p, std::string("item/") + pickups[i], kPickupOrder);
  }
}
