// The designers' loop: in a windowed run F5 reads every asset again and rebuilds the current
// scene (ReloadAssets); a script's `reload` does the same in any run. An asset that no longer
// reads leaves the game as it was, with one error line in the log naming the file.
#include <string>

#include "Scenes/AssetReload.h"
#include "app/AppHooks.h"
#include "app/ScriptVerbs.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"

namespace qf::app {
namespace {

Event<>::Subscription& F5() {
  static Event<>::Subscription subscription;
  return subscription;
}

bool StartReloadKey(Engine& engine, const PlayOptions& options) {
  if (options.headless) return true;
  F5() = engine.lateUpdate.Subscribe([] {
    if (Input::GetKeyDown(KeyCode::F5)) ReloadAssets();
  });
  return true;
}

void StopReloadKey(Engine&, const PlayOptions&) { F5().Reset(); }

}  // namespace

AppHook ReloadHook() {
  return {"reload", StartReloadKey, StopReloadKey, {{"reload", {}, [](const std::string&) {
                                                       ReloadAssets();
                                                     }}}};
}

}  // namespace qf::app
