/*
 * Builds a small physics playground in code and registers its builder under a scene name. A
 * spawner drops crates in an endless routine and clears away the fallen ones in its own Update,
 * while a trigger gate on their way down counts them. Sprites, scenery and UI are added last, on
 * top of the bodies.
 */
#include "samples/DemoScene.h"

#include "samples/DemoSceneWorld.h"
#include "samples/DemoUi.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace qf;

namespace {

// Counts the crates that fall through it.
class DemoCounter : public Component {
 public:
  int passed = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.CompareTag("Crate")) ++passed;
  }
};

// Drops a crate every 0.5 s of game time and removes crates that fell far below.
class DemoSpawner : public Component {
 public:
  Prefab crate;
  int spawned = 0;

  void Start() override { StartRoutine(SpawnLoop()); }

  void Update() override {
    // The limit of -12 lies below both the gate at -6 and the ground at -9, so crates resting on
    // the ground are kept.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Crate"))
      if (g->transform.Position().y < -12.f) Destroy(g);
  }

 private:
  Routine SpawnLoop() {
    // The wait follows the drop, so the first crate does not have to sit out the half second.
    for (;;) {
      float x = Random::Default().Range(-2.f, 2.f);
      Instantiate(crate, {x, 8.f});
      ++spawned;
      co_await WaitForSeconds{0.5f};
    }
  }
};

void BuildDemo(Scene& scene) {
  GameObject* ground = scene.CreateGameObject("Ground");
  ground->transform.SetPosition({0.f, -9.f});
  ground->AddComponent<BoxCollider2D>()->SetSize({4.f, 0.5f});

  GameObject* ledge = scene.CreateGameObject("OneWayLedge");
  ledge->transform.SetPosition({-1.5f, -2.f});
  auto* lc = ledge->AddComponent<BoxCollider2D>();
  lc->SetSize({3.f, 0.3f});
  lc->SetOneWay(true);

  GameObject* gate = scene.CreateGameObject("CounterGate");
  gate->transform.SetPosition({0.f, -6.f});
  auto* gc = gate->AddComponent<BoxCollider2D>();
  // Ten units wide around x 0, the gate spans -5 to 5, so crates dropped between -2 and 2 and then
  // pushed aside can still be counted.
  gc->SetSize({10.f, 0.5f});
  gc->SetIsTrigger(true);
  gate->AddComponent<DemoCounter>();

  GameObject* spawnerObject = scene.CreateGameObject("Spawner");
  auto* spawner = spawnerObject->AddComponent<DemoSpawner>();
  spawner->crate = Prefab("Crate", [](GameObject& root) {
    // The tag is what the clean-up, the counter and the gate's sparkles recognise a crate by.
    root.tag = "Crate";
    auto* rb = root.AddComponent<Rigidbody2D>();
    rb->SetMass(1.f);
    root.AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    DecorateDemoCrate(root);
  });
  // Must come after the bodies above: it finds them by name and skips those it does not find.
  BuildDemoWorld(scene);
  BuildDemoUi(scene);
}

}  // namespace

void RegisterDemoScene() { SceneManager::RegisterScene("DemoScene", BuildDemo); }
