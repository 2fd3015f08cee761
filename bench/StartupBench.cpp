// Launch to an interactive menu: a fresh engine and offscreen display, the art kit drawn, the boot
// scene built, the loading screen run, the mode scene loaded and the loading screen faded out,
// on the simulated clock. The services report ready at once (the network clock has no sites to
// ask), so the wall time is the app's own work; the waits on the network and the services are
// not in it. The counter "frames" is the simulated frames it took (the 0.5 s fade included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Art/Art.h"
#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

using namespace qf;

namespace {

namespace fs = std::filesystem;

// The menu (or the onboarding of a first launch) is on screen and the loading screen is gone.
bool Interactive() {
    const bool menu = ui::FindVisible("MenuPanel") || ui::FindVisible("OnboardingPanel");
    return menu && !ui::FindActive("LoadingScreen");
}

void Launch(benchmark::State& state, bool firstLaunch) {
    LogCapture quiet;
    const fs::path dir = fs::temp_directory_path() / ("qf_startup_bench_" + std::to_string(::getpid()));
    Display display(DisplayOptions{.headless = true, .width = 540, .height = 960});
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
            WorldRenderer::Attach(engine, display);
            Art::Build(&display);
            SceneManager::LoadSceneAsync("BootScene", LoadSceneMode::Single);
            frames = 0;
            while (!Interactive() && frames < 3000) {
                engine.Frame();
                ++frames;
            }
            toMenu = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            state.PauseTiming();
            engine.NotifyQuit();
            WorldRenderer::Detach();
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

void BM_StartupFirstLaunch(benchmark::State& state) { Launch(state, true); }
void BM_StartupSecondLaunch(benchmark::State& state) { Launch(state, false); }

}  // namespace

BENCHMARK(BM_StartupFirstLaunch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupSecondLaunch)->Unit(benchmark::kMillisecond)->Iterations(5);
