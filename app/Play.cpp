#include <chrono>
#include <cstdio>

#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "app/AppHooks.h"
#include "app/PlayOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Font.h"

namespace qf::app {

AppHooks& AppHooks::Get() {
  static AppHooks hooks;
  return hooks;
}

namespace {
int RunEngine(const PlayOptions& options);
}

int RunPlay(const PlayOptions& options) {
  int code = RunEngine(options);
  Font::CloseAll();  // fonts outlive every scene; close them once nothing draws any more
  return code;
}

namespace {
int RunEngine(const PlayOptions& options) {
  EngineOptions eo;
  eo.headless = options.headless;
  eo.dataDir = options.dataDir;
  eo.seed = options.seedGiven ? options.seed
                              : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  eo.simulatedClock = options.headless;
  Engine engine(eo);
  Engine::QuitOnSignals();
  RegisterGameScenes();
  if (options.offline) BootSceneOptions::Current().timeSites = std::vector<std::string>{};
  if (!options.scene.empty() && !SceneManager::HasScene(options.scene)) {
    std::fprintf(stderr, "quillfen: no scene named \"%s\"\n", options.scene.c_str());
    return 1;
  }
  SceneManager::LoadSceneAsync(options.scene.empty() ? FirstSceneName() : options.scene, LoadSceneMode::Single);

  AppHooks& hooks = AppHooks::Get();
  hooks.exitCode = 0;
  for (auto& h : hooks.started)
    if (!h(engine, options)) return hooks.exitCode ? hooks.exitCode : 1;

  engine.Run(options.frames ? *options.frames : -1);
  for (auto& h : hooks.stopping) h(engine, options);
  engine.NotifyQuit();
  return hooks.exitCode;
}
}  // namespace

}  // namespace qf::app
