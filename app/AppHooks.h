#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "app/ScriptVerbs.h"

namespace qf {
class Engine;
}

namespace qf::app {

// One piece of the play mode (display, scripted runner, autopilot …). RunPlay starts and stops
// the pieces of its list in the list's order; PlayHooks() is the app's own list.
struct AppHook {
  std::string name;
  // After the engine exists and the first scene was requested. Returning false aborts start-up:
  // the hooks after it do not start, no hook's `stopping` runs, and the run ends with
  // PlayExitCode() (1 when that is 0).
  std::function<bool(Engine&, const PlayOptions&)> started;
  // After the loop ended (quit requested or the frame count reached), before the quit notice.
  std::function<void(Engine&, const PlayOptions&)> stopping;
  // Verbs this piece adds to `--script` files; ScriptHook takes those of the hooks before it.
  std::vector<ScriptVerb> verbs;
};

// The exit code the current play run ends with; 0 when it starts. A hook sets it to report a
// failure.
int& PlayExitCode();

// The app's pieces; each lives in its own app/*Hook.cpp.
AppHook DisplayHook();
AppHook AutoplayHook();
AppHook ReloadHook();
// --stats: logs the frame time and the draw calls per second of play when the app ends.
AppHook StatsHook();
// Plays `--script FILE` with the given verbs besides its own (and those of ScriptVerbs()). Draws
// on the display that a hook before it opened.
AppHook ScriptHook(std::vector<ScriptVerb> verbs);

// The app's pieces in the order RunPlay starts them (app/Play.cpp says why each sits where it is).
std::vector<AppHook> PlayHooks();

// Runs the game with the options and the given pieces; returns the exit code.
int RunPlay(const PlayOptions& options, const std::vector<AppHook>& hooks);

}  // namespace qf::app
