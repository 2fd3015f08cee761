// One engine frame of a scene of about 200 objects (60 of them physics bodies) beside one step
// of a raw Box2D world holding the same bodies. The ratio of the two medians is the engine's
// overhead per frame: updates, routines, transform sync and contact delivery.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsAccess.h"

using namespace qf;

namespace {

constexpr int kBodies = 60;
constexpr int kPlainObjects = 140;

// A typical light behaviour: reads its transform, bobs a little.
class Bobber : public Component {
 public:
  float phase = 0.f;
  void Update() override {
    phase += Time::DeltaTime();
    Vector2 p = transform().LocalPosition();
    p.y += 0.0001f * (phase > 1.f ? -1.f : 1.f);
    if (phase > 2.f) phase = 0.f;
    transform().SetLocalPosition(p);
  }
};

class Counter : public Component {
 public:
  int hits = 0;
  void OnCollisionEnter2D(Collision2D&) override { ++hits; }
};

Vector2 BodyStart(int i) { return {-4.f + 0.8f * (i % 10), 2.f + 0.9f * (i / 10)}; }

void BuildEngineScene(Scene& s) {
  auto wall = [&](Vector2 p, Vector2 size) {
    GameObject* g = s.CreateGameObject("Wall");
    g->transform.SetPosition(p);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
  };
  wall({0, -1}, {12, 1});
  wall({-6, 5}, {1, 14});
  wall({6, 5}, {1, 14});
  for (int i = 0; i < kBodies; ++i) {
    GameObject* g = s.CreateGameObject("Body");
    g->transform.SetPosition(BodyStart(i));
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetFreezeRotation(i % 2 == 0);
    if (i % 3 == 0)
      g->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    else
      g->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    g->AddComponent<Counter>();
  }
  for (int i = 0; i < kPlainObjects; ++i) s.CreateGameObject("Scenery")->AddComponent<Bobber>();
}

void BuildRawWorld(b2World& w) {
  auto wall = [&](Vector2 p, Vector2 size) {
    b2BodyDef d;
    d.position = {p.x, p.y};
    b2Body* b = w.CreateBody(&d);
    b2PolygonShape sh;
    sh.SetAsBox(size.x / 2, size.y / 2);
    b->CreateFixture(&sh, 0.f);
  };
  wall({0, -1}, {12, 1});
  wall({-6, 5}, {1, 14});
  wall({6, 5}, {1, 14});
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    Vector2 p = BodyStart(i);
    d.position = {p.x, p.y};
    d.fixedRotation = i % 2 == 0;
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

// Keeps both worlds busy: every second all bodies get an upward kick.
void Kick(b2World& w, int frame) {
  if (frame % 50 != 0) return;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody)
      b->ApplyLinearImpulseToCenter({0.f, 4.f * b->GetMass()}, true);
}

void BM_engine_frame_200_objects_60_bodies(benchmark::State& state) {
  Log::SetEcho(false);
  EngineOptions o;
  o.persistPreferences = false;
  o.frameDelta = 0.02;  // exactly one physics step per frame, like the raw world below
  Engine engine(o);
  Scene& s = engine.Scenes().CreateScene("Bench");
  s.CreateGameObject("Root");
  BuildEngineScene(s);
  int frame = 0;
  for (; frame < 50; ++frame) engine.Frame();
  b2World& w = qf::PhysicsAccess::World(engine.Physics());
  for (auto _ : state) {
    Kick(w, frame++);
    engine.Frame();
  }
  state.counters["objects"] = static_cast<double>(s.RootCount());
  Log::SetEcho(true);
}

void BM_raw_box2d_step_60_bodies(benchmark::State& state) {
  b2World w(b2Vec2(0.f, -9.81f));
  BuildRawWorld(w);
  int frame = 0;
  for (; frame < 50; ++frame) w.Step(0.02f, 8, 3);
  for (auto _ : state) {
    Kick(w, frame++);
    w.Step(0.02f, 8, 3);
  }
}

}  // namespace

BENCHMARK(BM_engine_frame_200_objects_60_bodies)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_raw_box2d_step_60_bodies)->Repetitions(5)->ReportAggregatesOnly(true);
