// A frame of the run's HUD (built from assets/ui/SessionUI.json, on a 540x1170 phone with a
// notch) while the game stands still: nothing on screen changes, so the UI must do no layout work
// at all (layoutPasses = 0 controller rebuilds, places = 0 elements placed again per frame). The
// second case sets a new score text every frame: a text outside layout groups and fitters needs
// no layout either (only its drawing changes), so both counters stay 0 there too. The drawn cases
// render every frame (world and UI): "Recorded" builds the frame's geometry without rasterizing
// it (what the UI renderer itself costs), "Drawn" also rasterizes it with the software renderer,
// as a phone's GPU would; the menu cases stand on the menu. The BM_Menu*/BM_Run* cases do the same
// for either mode at a phone's two common output sizes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "UI/Game/SessionUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace qf;

namespace {

namespace fs = std::filesystem;

enum class Drawing { None, Recorded, Rasterized };

struct Output {
  int width = 540, height = 1170;
  SafeAreaInsets safeArea{88, 68};
};

void HudFrame(benchmark::State& state, bool scoreChanges, Drawing drawing = Drawing::None,
              bool menu = false, GameMode mode = GameMode::jumper, Output output = {}) {
  const bool drawn = drawing != Drawing::None;
  LogCapture quiet;
  const fs::path dir = fs::temp_directory_path() / ("qf_hud_bench_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Display display(DisplayOptions{.headless = true,
                                 .width = output.width,
                                 .height = output.height,
                                 .safeArea = output.safeArea,
                                 .drawEveryFrame = drawing == Drawing::Rasterized});
  RegisterGameScenes();
  BootSceneOptions::Current().timeSites = std::vector<std::string>{};
  {
    Engine engine(EngineOptions{.headless = true, .dataDir = dir.string(), .seed = 1});
    if (drawn) WorldRenderer::Attach(engine, display);
    SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
    engine.RunFrames(2);
    if (SaveManager::instance) SaveManager::instance->state.tutorialDone = true;
    engine.RunUntil([] { return ui::FindVisible("MenuPanel") != nullptr; }, 3000);
    engine.RunFrames(40);
    if (mode == GameMode::dropper) {
      if (GameObject* b = ui::FindVisible("ChangeToDropperGameModeButton")) ui::Tap(*b);
      engine.RunUntil(
          [] {
            return GameManager::instance && GameManager::CurrentGameMode() == GameMode::dropper &&
                   ui::FindVisible("MenuPanel") != nullptr;
          },
          3000);
      engine.RunFrames(40);
      if (GameManager::CurrentGameMode() != GameMode::dropper)
        state.SkipWithError("the dropper mode never came up");
    }
    if (!menu) {
      if (GameManager::instance) GameManager::instance->StartGame();
      engine.RunUntil([] { return ui::FindVisible("SessionPanel") != nullptr; }, 3000);
      engine.RunFrames(30);
    }
    Time::SetTimeScale(0.f);  // the run stands still: no score, no coins, no tweens of game time
    engine.RunFrames(30);
    GameObject* score = menu ? nullptr : ui::FindVisible("ScoreText");
    Text* scoreText = score ? score->GetComponent<Text>() : nullptr;
    if (!menu && !scoreText) state.SkipWithError("the HUD never came up");
    if (menu && !ui::FindVisible("MenuPanel")) state.SkipWithError("the menu never came up");
    const uint64_t rebuilds = LayoutRebuilder::RebuildCount();
    const uint64_t places = LayoutRebuilder::PlaceCount();
    int n = 0;
    for (auto _ : state) {
      if (scoreChanges && scoreText) scoreText->SetText(std::to_string(++n));
      engine.Frame();
    }
    state.counters["layoutPasses"] =
        benchmark::Counter(static_cast<double>(LayoutRebuilder::RebuildCount() - rebuilds),
                           benchmark::Counter::kAvgIterations);
    state.counters["places"] =
        benchmark::Counter(static_cast<double>(LayoutRebuilder::PlaceCount() - places),
                           benchmark::Counter::kAvgIterations);
    if (drawn) {
      state.counters["drawCalls"] = display.DrawCalls();
      WorldRenderer::Detach();
    }
    Time::SetTimeScale(1.f);
    engine.NotifyQuit();
    TweenManager::Main().KillAll();
  }
  BootSceneOptions::Current().timeSites.reset();
  fs::remove_all(dir);
}

void BM_HudFrameNothingChanged(benchmark::State& state) { HudFrame(state, false); }
void BM_HudFrameScoreChanged(benchmark::State& state) { HudFrame(state, true); }
void BM_HudFrameRecorded(benchmark::State& state) { HudFrame(state, true, Drawing::Recorded); }
void BM_HudFrameDrawn(benchmark::State& state) { HudFrame(state, true, Drawing::Rasterized); }
void BM_MenuFrameRecorded(benchmark::State& state) {
  HudFrame(state, false, Drawing::Recorded, true);
}
void BM_MenuFrameDrawn(benchmark::State& state) {
  HudFrame(state, false, Drawing::Rasterized, true);
}

// Whole frames as a phone pays for them, at the two output sizes given as arguments (width,
// height; no notch): the menu and a standing run of each mode, recorded only or also rasterized.
// drawCalls is the geometry and copy calls of the last frame.
template <bool Menu, GameMode Mode, Drawing How>
void BM_Frame(benchmark::State& state) {
  const Output output{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), {}};
  HudFrame(state, !Menu, How, Menu, Mode, output);
}

}  // namespace

#define QF_FRAME_BENCH(name, menu, mode, how)             \
  BENCHMARK(BM_Frame<menu, GameMode::mode, Drawing::how>) \
      ->Name(name)                                        \
      ->Args({540, 960})                                  \
      ->Args({1080, 1920})                                \
      ->Unit(benchmark::kMicrosecond)

QF_FRAME_BENCH("BM_MenuJumperRecorded", true, jumper, Recorded);
QF_FRAME_BENCH("BM_MenuJumperDrawn", true, jumper, Rasterized);
QF_FRAME_BENCH("BM_MenuDropperRecorded", true, dropper, Recorded);
QF_FRAME_BENCH("BM_MenuDropperDrawn", true, dropper, Rasterized);
QF_FRAME_BENCH("BM_RunJumperRecorded", false, jumper, Recorded);
QF_FRAME_BENCH("BM_RunJumperDrawn", false, jumper, Rasterized);
QF_FRAME_BENCH("BM_RunDropperRecorded", false, dropper, Recorded);
QF_FRAME_BENCH("BM_RunDropperDrawn", false, dropper, Rasterized);

BENCHMARK(BM_HudFrameNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameScoreChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameDrawn)->Unit(benchmark::kMicrosecond);
