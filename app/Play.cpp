#include <chrono>
#include <cstdio>
#include <string>

#include "Scenes/BootScene.h"
#include "Scenes/GameScenes.h"
#include "Scenes/ShippedAssets.h"
#include "app/AppHooks.h"
#include "app/PlayOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Font.h"
#include "samples/DemoScene.h"

namespace qf::app {

int& PlayExitCode() {
  static int code = 0;
  return code;
}

std::vector<AppHook> PlayHooks() {
  std::vector<AppHook> hooks;
  // First: every later piece draws on the display or reads it (Display::Main()), and when it
  // cannot open, start-up ends before anything else has started. Stopping, it writes
  // --screenshot from the last frame before the script runner reports how its script ended.
  hooks.push_back(DisplayHook());
  // Sets the tilt before the first frame; a script's `autoplay` verb replaces it later.
  hooks.push_back(AutoplayHook());
  // After the display: its frame is measured once the world renderer has drawn it.
  hooks.push_back(StatsHook());
  // Its F5 check joins the late update before the script runner's step, so a frame's key is
  // handled before that frame's script command.
  hooks.push_back(ReloadHook());
  // Last: it plays on the display above and takes the verbs of every hook before it.
  std::vector<ScriptVerb> verbs;
  for (const AppHook& h : hooks) verbs.insert(verbs.end(), h.verbs.begin(), h.verbs.end());
  hooks.push_back(ScriptHook(std::move(verbs)));
  return hooks;
}

namespace {
int RunEngine(const PlayOptions& options, const std::vector<AppHook>& hooks);
}

int RunPlay(const PlayOptions& options) { return RunPlay(options, PlayHooks()); }

int RunPlay(const PlayOptions& options, const std::vector<AppHook>& hooks) {
  Log::SetTerminalLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);
  // The whole log of this run, for a support request; the run before it stays beside it.
  PlayOptions resolved = options;
  resolved.dataDir = PreferenceStore::ResolveDataDir(options.dataDir);
  // Held until the process ends: a second app on the folder would write the same files. Taken
  // before the log file opens, which would set aside the first app's log.
  DataFolderLock folderLock;
  std::string lockError;
  const DataFolderLock::Outcome locked = resolved.dataDir.empty()
                                             ? DataFolderLock::Outcome::Held
                                             : folderLock.Acquire(resolved.dataDir, lockError);
  if (locked == DataFolderLock::Outcome::InUse) {
    std::fprintf(stderr, "quillfen: %s\n", lockError.c_str());
    return 1;
  }
  if (!resolved.dataDir.empty() && !Log::OpenFile(resolved.dataDir + "/quillfen.log"))
    Log::Warning("The log file couldn't be opened in " + resolved.dataDir);
  if (locked == DataFolderLock::Outcome::Unavailable) Log::Warning("Playing on: " + lockError);
  if (folderLock.Held()) {
    // The data folder's own are removed when the preference store opens it.
    ServicesConfig folders;
    folders.dataDir = resolved.dataDir;
    folders.cloudDir = options.cloudDir;
    RemoveOrphanedTemporaryFiles(folders.CloudDir());
  }
  if (resolved.dataDir.empty()) resolved.dataDir = options.dataDir;
  int code = RunEngine(resolved, hooks);
  Font::CloseAll();  // fonts outlive every scene; close them once nothing draws any more
  Log::CloseFile();
  return code;
}

namespace {
int RunEngine(const PlayOptions& options, const std::vector<AppHook>& hooks) {
  // Before the engine exists: a broken shipped asset stops the app before anything is saved.
  std::string assetError;
  if (!CheckShippedAssets(ShippedAssetPaths::Default(), assetError)) {
    std::fprintf(stderr, "quillfen: cannot start: %s\n", assetError.c_str());
    return 1;
  }
  EngineOptions eo;
  eo.headless = options.headless;
  eo.dataDir = options.dataDir;
  eo.seed =
      options.seedGiven
          ? options.seed
          : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  eo.simulatedClock = options.headless;
  Engine engine(eo);
  Engine::QuitOnSignals();
  // A headless run has no one at a browser: it logs the address it would open instead.
  if (options.headless)
    Application::SetURLOpener([](const std::string& url) {
      Log::Info("Headless: not opening " + url + " in the browser");
      return true;
    });
  ServicesConfig services;
  services.dataDir = options.dataDir;
  services.cloudDir = options.cloudDir;
  std::string servicesError;
  if (!options.services.empty() &&
      !ServicesConfig::Parse(options.services, services, servicesError)) {
    std::fprintf(stderr, "quillfen: %s\n", servicesError.c_str());
    return 1;
  }
  Services::InstallLocal(services);
  RegisterGameScenes();
  RegisterDemoScene();
  if (options.offline) BootSceneOptions::Current().timeSites = std::vector<std::string>{};
  if (!options.timeUrls.empty()) BootSceneOptions::Current().timeSites = options.timeUrls;
  if (!options.scene.empty() && !SceneManager::HasScene(options.scene)) {
    std::fprintf(stderr, "quillfen: no scene named \"%s\"\n", options.scene.c_str());
    return 1;
  }
  OpenFirstScene(options.scene.empty() ? FirstSceneName() : options.scene);

  PlayExitCode() = 0;
  for (const AppHook& h : hooks)
    if (h.started && !h.started(engine, options)) return PlayExitCode() ? PlayExitCode() : 1;

  engine.Run(options.frames ? *options.frames : -1, [&] {
    for (const AppHook& h : hooks)
      if (h.stopping) h.stopping(engine, options);
    engine.NotifyQuit();
    return PlayExitCode();
  });
  return PlayExitCode();
}
}  // namespace

}  // namespace qf::app
