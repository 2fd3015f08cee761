// Launch to an interactive menu: a fresh engine, the art kit drawn, the boot scene built, the
// loading screen run, the mode scene loaded and the loading screen faded out, on the simulated
// clock. The services report ready at once (the network clock has no sites to ask), so the wall
// time is the app's own work; the waits on the network and the services are not in it. The
// counter "frames" is the simulated frames it took (the 0.5 s fade included).
//
// Four figures: the whole launch drawn by the offscreen software renderer (the headless stand-in
// for the phone's GPU; it rasterizes a frame only when the frame is read, as a screenshot does,
// so what is timed is the app's building of every frame; the EveryFrameRasterized variant also
// pays the software rasterizer for each frame), the same launch without any drawing (game logic,
// scene building; headless, no sound is synthesised), the art kit alone, drawn at a 540x960
// display's density on as many painting threads as the CPUs the bench may use (run it under taskset
// for a one-core phone), and the screens' share: the theme and every screen file read, checked and
// built, then laid out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Art/Art.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "Scenes/ScreenFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AssetPaths.h"
#include "engine/render/Display.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using namespace qf;

namespace {

namespace fs = std::filesystem;

// The menu (or the onboarding of a first launch) is on screen and the loading screen is gone.
bool Interactive() {
  const bool menu = ui::FindVisible("MenuPanel") || ui::FindVisible("OnboardingPanel");
  return menu && !ui::FindActive("LoadingScreen");
}

void Launch(benchmark::State& state, bool firstLaunch, bool drawn, bool rasterized = false) {
  LogCapture quiet;
  const fs::path dir =
      fs::temp_directory_path() / ("qf_startup_bench_" + std::to_string(::getpid()));
  std::unique_ptr<Display> display;
  if (drawn)
    display = std::make_unique<Display>(DisplayOptions{
        .headless = true, .width = 540, .height = 960, .drawEveryFrame = rasterized});
  RegisterGameScenes();
  BootSceneOptions::Current().timeSites = std::vector<std::string>{};
  int frames = 0;
  double toMenu = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    if (firstLaunch) fs::remove_all(dir);
    fs::create_directories(dir);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    {
      Engine engine(EngineOptions{.headless = true, .dataDir = dir.string(), .seed = 1});
      if (display) WorldRenderer::Attach(engine, *display);
      Art::Build(display.get());
      SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
      frames = 0;
      while (!Interactive() && frames < 3000) {
        engine.Frame();
        ++frames;
      }
      toMenu = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      state.PauseTiming();
      engine.NotifyQuit();
      if (display) WorldRenderer::Detach();
      TweenManager::Main().KillAll();
    }
    state.ResumeTiming();
  }
  if (frames >= 3000) state.SkipWithError("the menu never became interactive");
  state.counters["frames"] = frames;
  state.counters["seconds_to_menu"] = toMenu;
  BootSceneOptions::Current().timeSites.reset();
  fs::remove_all(dir);
}

void BM_StartupFirstLaunch(benchmark::State& state) { Launch(state, true, true); }
void BM_StartupSecondLaunch(benchmark::State& state) { Launch(state, false, true); }
void BM_StartupSecondLaunchEveryFrameRasterized(benchmark::State& state) {
  Launch(state, false, true, true);
}
void BM_StartupFirstLaunchUndrawn(benchmark::State& state) { Launch(state, true, false); }
void BM_StartupSecondLaunchUndrawn(benchmark::State& state) { Launch(state, false, false); }

// The counter "worldPagesHeldKiB" is what the world atlas keeps in CPU memory once uploaded.
void BM_StartupArtKit(benchmark::State& state) {
  Display display(DisplayOptions{.headless = true, .width = 540, .height = 960});
  for (auto _ : state) Art::Build(&display);
  double held = 0;
  const Atlas* world = Art::WorldAtlas();
  for (int p = 0; p < world->PageCount(); ++p)
    held += double(world->Page(p).Pitch()) * world->Page(p).Height() / 1024.0;
  state.counters["worldPagesHeldKiB"] = held;
}

// What a device reset costs at 540x960: every atlas page made so far painted again and uploaded.
void BM_ArtKitDeviceReset(benchmark::State& state) {
  Display display(DisplayOptions{.headless = true, .width = 540, .height = 960});
  Art::Build(&display);
  auto upload = [&display](const Bitmap& page) { return display.UploadBitmap(page); };
  for (auto _ : state)
    for (GpuTexture* t : Art::Reupload(upload)) display.ReleaseTexture(t);
}

// The stall of the first frame that draws a skin and an environment at 540x960: their atlas pages
// are painted and uploaded then (the art a run does not show is never painted).
void BM_ArtKitPagesOnFirstDraw(benchmark::State& state) {
  Display display(DisplayOptions{.headless = true, .width = 540, .height = 960});
  for (auto _ : state) {
    state.PauseTiming();
    Art::Build(&display);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Art::Sprite("dog/0/idle0")->Texture());
    benchmark::DoNotOptimize(Art::PlatformSprite(0, PlatformArt::Kind::Static)->Texture());
  }
}

void BM_StartupScreensFromFiles(benchmark::State& state) {
  LogCapture quiet;
  Display display(DisplayOptions{.headless = true, .width = 540, .height = 960});
  Engine engine(EngineOptions{.headless = true, .seed = 1, .persistPreferences = false});
  Scene& scene = engine.Scenes().CreateScene("Bench");
  Art::Build(&display);
  const std::string uiDir = AssetPaths::Path("ui");
  for (auto _ : state) {
    std::string error;
    if (!ScreenFiles::Check(uiDir, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    ScreenFiles::Forget();
    GameObject* canvas = UiBuilder::Canvas(scene, "Canvas", 0);
    for (const ScreenFiles::Screen& s : ScreenFiles::All())
      ScreenFiles::Build(canvas, s.file.substr(0, s.file.size() - 5));
    engine.Frame();  // the layout of everything built
    state.PauseTiming();
    Destroy(canvas);
    engine.Frame();
    state.ResumeTiming();
  }
  state.counters["screens"] = static_cast<double>(ScreenFiles::All().size());
}

}  // namespace

BENCHMARK(BM_StartupFirstLaunch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupSecondLaunch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupSecondLaunchEveryFrameRasterized)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupFirstLaunchUndrawn)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupSecondLaunchUndrawn)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupArtKit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ArtKitDeviceReset)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ArtKitPagesOnFirstDraw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupScreensFromFiles)->Unit(benchmark::kMillisecond)->Iterations(20);
