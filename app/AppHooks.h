#pragma once
#include <functional>
#include <vector>

#include "app/PlayOptions.h"

namespace qf {
class Engine;
}

namespace qf::app {

// Extension points of the play mode, filled from static initialisers in app/*.cpp by the layers
// that need them (display, scripted runner, autopilot).
struct AppHooks {
  // After the engine exists and the first scene was requested. Returning false aborts start-up
  // with exitCode.
  std::vector<std::function<bool(Engine&, const PlayOptions&)>> started;
  // After the loop ended (quit requested or the frame count reached), before the quit notice.
  std::vector<std::function<void(Engine&, const PlayOptions&)>> stopping;
  int exitCode = 0;
  static AppHooks& Get();
};

struct AppHookRegistrar {
  explicit AppHookRegistrar(std::function<bool(Engine&, const PlayOptions&)> started,
                            std::function<void(Engine&, const PlayOptions&)> stopping = nullptr) {
    if (started) AppHooks::Get().started.push_back(std::move(started));
    if (stopping) AppHooks::Get().stopping.push_back(std::move(stopping));
  }
};

}  // namespace qf::app
