// A typical run frame: background, ~40 platforms and pickups, characters and ~150 particles,
// drawn offscreen with the software renderer at the default 540 x 960.
#include <benchmark/benchmark.h>

#include <string>

#include "Art/Art.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

using namespace qf;

namespace {

// Looks every sprite up by name through Art, so Art::Build has to run first. Positions come only
// from loop indices and constants, which gives each run the same layout.
void BuildTypicalFrame(Scene& scene) {
  GameObject* cam = scene.CreateGameObject("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = Art::kCameraSize;
  auto sprite = [&](const std::string& name, Vector2 at, int order) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform.SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Art::Sprite(name);
    // Orders run from -100 for the background through 0 for platforms, 5 for pickups, 10 for
    // characters and 20 for particles to 30 for the gas.
    sr->sortingOrder = order;
    return go;
  };
  sprite("env/meadow/background", {0, 0}, -100)
      ->GetComponent<SpriteRenderer>()
      ->SetSize({5.8f, 10.2f});
  const char* kinds[] = {"static", "broken", "moving", "short", "shifting"};
  // The x position wraps within a span of 4 starting at -2: i = 3 gives 5.1, less one whole span
  // is 1.1, so x = -0.9. Each platform sits 0.8 above the one before.
  for (int i = 0; i < 12; ++i)
    sprite(std::string("env/meadow/") + kinds[i % 5],
           {-2.f + (i * 1.7f) - int(i * 1.7f / 4.f) * 4.f, -4.5f + i * 0.8f}, 0);
  // Eight columns by three rows. Every sixth coin, starting with i = 0, is a double one, so 4 of
  // the 24 are.
  for (int i = 0; i < 24; ++i) {
    GameObject* c = sprite(i % 6 ? "item/coin" : "item/coinDouble",
                           {-2.4f + (i % 8) * 0.65f, 2.f + (i / 8) * 0.6f}, 5);
    c->AddComponent<Animator>()->SetController(Art::CoinController());
  }
  for (const char* p : {"item/shield", "item/jump", "item/smallBoost", "item/key"})
    sprite(p, {1.5f, -1.f}, 5);
  GameObject* dog = sprite("dog/0/idle0", {0, -2.f}, 10);
  dog->AddComponent<Animator>()->SetController(Art::SkinController(0));
  dog->GetComponent<Animator>()->SetBool("running", true);
  GameObject* bee = sprite("bee/fly0", {1.f, 3.f}, 10);
  bee->AddComponent<Animator>()->SetController(Art::BeeController());
  sprite("gas/0", {0, -6.5f}, 30);
  // Boost trail, dust and magnet waves: ~150 live particles.
  auto emitter = [&](const char* spriteName, float rate, float life) {
    GameObject* go = dog->CreateChild("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = Art::Sprite(spriteName);
    ps->sortingOrder = 20;
    ps->emission.rateOverTime = rate;
    ps->main.startLifetime = life;
    // The live count settles near rate times lifetime, 120 * 0.8 = 96 for the densest emitter, so
    // this cap does not limit emission.
    ps->main.maxParticles = 400;
    ps->shape.direction = -90.f;
    ps->overLifetime.endColor = {1, 1, 1, 0};
  };
  emitter("fxFlame", 120.f, 0.8f);
  emitter("fxPuff", 40.f, 0.6f);
  emitter("fxRing", 5.f, 1.f);
}

void BM_TypicalRunFrame(benchmark::State& state) {
  Engine engine(EngineOptions{.headless = true, .persistPreferences = false});
  Display display(DisplayOptions{.headless = true, .width = 540, .height = 960});
  Art::Build(&display);
  Scene& scene = engine.Scenes().CreateScene("Bench");
  BuildTypicalFrame(scene);
  WorldRenderer::Attach(engine, display);
  // The longest particle life is 1 s; at 60 frames a second this warm-up covers 1.5 s, so births
  // and deaths balance before timing starts.
  engine.RunFrames(90);  // particles reach their steady count
  for (auto _ : state) engine.Frame();
  const WorldRenderer::Stats& s = WorldRenderer::LastStats();
  state.counters["drawCalls"] = display.DrawCalls();
  state.counters["sprites"] = s.sprites;
  state.counters["particles"] = s.particles;
  // The engine and display are locals, so the renderer is detached while both still exist.
  WorldRenderer::Detach();
}
BENCHMARK(BM_TypicalRunFrame)->Unit(benchmark::kMillisecond);

void BM_ArtKitBuild(benchmark::State& state) {
  for (auto _ : state) Art::Build(96.f, 0.5f, nullptr);
}
// A fixed count stops the library from choosing its own number of whole-kit builds.
BENCHMARK(BM_ArtKitBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
