// A drawn frame of a real jumper run (boot and mode scene, HUD, quest strip, 540x960 headless,
// the autopilot steering), measured twice: while the quest strip slides its three cards in
// (seconds 1.2 to 6.2 of the run) and after the strip has carried the last card out (seconds
// 12 to 17). Every frame advances the run by one simulated 1/60 s, so the score text changes
// most frames as it does on a phone. Counters per frame: drawCalls (of the last frame),
// measures (font measurements), textTextures (texts rendered to pixels), and of those
// texturesMade (new textures) and redrawnInPlace (an existing texture overwritten).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Autoplay/JumperAutopilot.h"
#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/render/Display.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/TextTextureCache.h"

using namespace qf;

namespace {

namespace fs = std::filesystem;

void RunFrame(benchmark::State& state, int skipFrames) {
  LogCapture quiet;
  const fs::path dir =
      fs::temp_directory_path() / ("qf_runtext_bench_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Display display(DisplayOptions{.headless = true, .width = 540, .height = 960});
  RegisterGameScenes();
  BootSceneOptions::Current().timeSites = std::vector<std::string>{};
  {
    Engine engine(EngineOptions{.headless = true, .dataDir = dir.string(), .seed = 3});
    WorldRenderer::Attach(engine, display);
    SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
    engine.RunFrames(2);
    if (SaveManager::instance) SaveManager::instance->state.tutorialDone = true;
    engine.RunUntil([] { return ui::FindVisible("MenuPanel") != nullptr; }, 3000);
    engine.RunFrames(40);
    JumperAutopilot pilot;
    Input::SetTiltProvider([&pilot] { return pilot.ComputeTilt(); });
    if (GameManager::instance) GameManager::instance->StartGame();
    engine.RunUntil([] { return ui::FindVisible("SessionPanel") != nullptr; }, 3000);
    engine.RunFrames(skipFrames);
    if (!ui::FindVisible("ScoreText")) state.SkipWithError("the HUD never came up");
    const uint64_t measures = Font::MeasureCount();
    const uint64_t textures = Font::RenderCount();
    const uint64_t made = TextTextureCache::Main().Made();
    const uint64_t redrawn = TextTextureCache::Main().RedrawnInPlace();
    for (auto _ : state) engine.Frame();
    state.counters["drawCalls"] = display.DrawCalls();
    state.counters["measures"] = benchmark::Counter(
        static_cast<double>(Font::MeasureCount() - measures), benchmark::Counter::kAvgIterations);
    state.counters["textTextures"] = benchmark::Counter(
        static_cast<double>(Font::RenderCount() - textures), benchmark::Counter::kAvgIterations);
    state.counters["texturesMade"] =
        benchmark::Counter(static_cast<double>(TextTextureCache::Main().Made() - made),
                           benchmark::Counter::kAvgIterations);
    state.counters["redrawnInPlace"] =
        benchmark::Counter(static_cast<double>(TextTextureCache::Main().RedrawnInPlace() - redrawn),
                           benchmark::Counter::kAvgIterations);
    Input::ClearScriptedTilt();
    engine.NotifyQuit();
    TweenManager::Main().KillAll();
    WorldRenderer::Detach();
  }
  BootSceneOptions::Current().timeSites.reset();
  fs::remove_all(dir);
}

void BM_RunFrameQuestStripSliding(benchmark::State& state) { RunFrame(state, 72); }
void BM_RunFrameQuestStripDone(benchmark::State& state) { RunFrame(state, 720); }

}  // namespace

// 300 frames (5 s of play) from the same moment of the same run in every repetition.
BENCHMARK(BM_RunFrameQuestStripSliding)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5);
BENCHMARK(BM_RunFrameQuestStripDone)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5);
