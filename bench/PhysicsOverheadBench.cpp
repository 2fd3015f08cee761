// The engine's physics against raw Box2D on the same bodies, at 30 and 240 bodies piled in a box:
// each iteration runs one engine frame (one fixed step: transform sync, world step, contact
// delivery to every component) and one step of a raw world, timed apart. `overhead` is the ratio
// of the engine's time to the raw world's in the same run (1.0 = no overhead).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsAccess.h"

using namespace qf;

namespace {

// Bodies of a game object: one that counts its collisions, one that only looks (no contact calls).
class Hits : public Component {
 public:
  int hits = 0;
  void OnCollisionEnter2D(Collision2D&) override { ++hits; }
  void OnCollisionExit2D(Collision2D&) override { --hits; }
};
class Looks : public Component {};

Vector2 Start(int i) { return {-4.5f + 0.75f * (i % 13), 0.5f + 0.75f * (i / 13)}; }

void BuildEngine(Scene& s, int n) {
  auto wall = [&](Vector2 p, Vector2 size) {
    GameObject* g = s.CreateGameObject("Wall");
    g->transform.SetPosition(p);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
  };
  wall({0, -1}, {12, 1});
  wall({-5.5f, 12}, {1, 26});
  wall({5.5f, 12}, {1, 26});
  for (int i = 0; i < n; ++i) {
    GameObject* g = s.CreateGameObject("Body");
    g->transform.SetPosition(Start(i));
    g->AddComponent<Rigidbody2D>();
    if (i % 3 == 0)
      g->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    else
      g->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    g->AddComponent<Hits>();
    g->AddComponent<Looks>();
  }
}

void BuildRaw(b2World& w, int n) {
  auto wall = [&](Vector2 p, Vector2 size) {
    b2BodyDef d;
    d.position = {p.x, p.y};
    b2Body* b = w.CreateBody(&d);
    b2PolygonShape sh;
    sh.SetAsBox(size.x / 2, size.y / 2);
    b->CreateFixture(&sh, 0.f);
  };
  wall({0, -1}, {12, 1});
  wall({-5.5f, 12}, {1, 26});
  wall({5.5f, 12}, {1, 26});
  for (int i = 0; i < n; ++i) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    Vector2 p = Start(i);
    d.position = {p.x, p.y};
    b2Body* b = w.CreateBody(&d);
    b2FixtureDef fd;
    b2CircleShape c;
    b2PolygonShape box;
    c.m_radius = 0.3f;
    box.SetAsBox(0.3f, 0.3f);
    fd.shape = i % 3 == 0 ? static_cast<b2Shape*>(&c) : &box;
    fd.density = 1.f;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
  }
}

// Every second all bodies get an upward kick, so contacts begin and end all the time.
void Kick(b2World& w, int frame) {
  if (frame % 50 != 0) return;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody)
      b->ApplyLinearImpulseToCenter({0.f, 3.f * b->GetMass()}, true);
}

void BM_physics_overhead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Log::SetEcho(false);
  EngineOptions o;
  o.persistPreferences = false;
  o.frameDelta = 0.02;  // exactly one physics step per frame, like the raw world
  Engine engine(o);
  Scene& s = engine.Scenes().CreateScene("Bench");
  BuildEngine(s, n);
  b2World raw(b2Vec2(0.f, -9.81f));
  BuildRaw(raw, n);
  int frame = 0;
  b2World& w = PhysicsAccess::World(engine.Physics());
  for (; frame < 100; ++frame) {
    Kick(w, frame);
    engine.Frame();
    Kick(raw, frame);
    raw.Step(0.02f, 8, 3);
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, rawTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    Kick(w, frame);
    engine.Frame();
    const auto t1 = Clock::now();
    Kick(raw, frame);
    raw.Step(0.02f, 8, 3);
    const auto t2 = Clock::now();
    ++frame;
    engineTime += t1 - t0;
    rawTime += t2 - t1;
  }
  state.counters["overhead"] =
      rawTime.count() > 0 ? static_cast<double>(engineTime.count()) / rawTime.count() : 0.0;
  state.counters["contacts"] = static_cast<double>(engine.Physics().ContactCount());
  Log::SetEcho(true);
}

}  // namespace

BENCHMARK(BM_physics_overhead)->Arg(30)->Arg(240)->Unit(benchmark::kMicrosecond);
