// A whole frame of the demo scene — world sprites, particles and the popup UI with texts, a
// slider, a dropdown and a scroll view — rendered offscreen at 540 x 960. Reports the draw calls
// of one presented frame (target: at most 50 for a typical frame).
#include <benchmark/benchmark.h>

#include "Scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Font.h"
#include "samples/DemoScene.h"

using namespace qf;

static void BM_DemoSceneFrameWithUi(benchmark::State& state) {
  Log::SetEcho(false);
  {
    EngineOptions o;
    o.persistPreferences = false;
    Engine engine(o);
    DisplayOptions d;
    d.headless = true;
    Display display(d);
    WorldRenderer::Attach(engine, display);
    RegisterGameScenes();
    RegisterDemoScene();
    SceneManager::LoadSceneAsync("DemoScene");
    engine.RunFrames(120);
    for (auto _ : state) engine.Frame();
    state.counters["drawCalls"] = display.DrawCalls();
    WorldRenderer::Detach();
  }
  Font::CloseAll();
  Log::SetEcho(true);
}
BENCHMARK(BM_DemoSceneFrameWithUi)->Unit(benchmark::kMillisecond);
