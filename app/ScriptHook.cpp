/*
 * Connects a ScriptRunner to the play mode's start and stop hooks. Start reads and loads the
 * script, then subscribes a step to the engine's late update; the step advances the runner until
 * it finishes, reports a failure and asks the engine to quit. Stop reports a script that was cut
 * short and releases everything. They share one session, and failures reach the process through
 * PlayExitCode().
 */
#include <cstdio>
#include <memory>
#include <string>

#include "app/AppHooks.h"
#include "app/ScriptVerbs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LimitedRead.h"
#include "engine/render/Display.h"
#include "engine/ui/ScriptRunner.h"

// `quillfen --script FILE`: plays the script once per frame, after the UI layout. A failed
// command prints "script FILE: line N: reason" on stderr and ends the run with exit code 1; a
// finished script ends it with 0 (through the same quit path as a player's quit). Screenshots,
// taps and keys go through the display a hook before this one opened (Display::Main()).
namespace qf::app {
// One shared list that Start copies, so a verb must be added before the script hook starts to be
// usable.
std::vector<ScriptVerb>& ScriptVerbs() {
  static std::vector<ScriptVerb> verbs;
  return verbs;
}
}  // namespace qf::app

namespace {

// Shared by Start, the late-update step and Stop. The step uses the runner, so Stop releases the
// subscription first.
struct ScriptSession {
  std::unique_ptr<qf::ScriptRunner> runner;
  qf::Event<>::Subscription step;
  std::string file;
  bool reported = false;
};

ScriptSession& Session() {
  static ScriptSession s;
  return s;
}

void Report(qf::ScriptRunner& r) {
  ScriptSession& s = Session();
  if (s.reported) return;
  s.reported = true;
  if (r.Failed()) {
    std::fprintf(stderr, "script %s: %s\n", s.file.c_str(), r.Error().c_str());
    qf::app::PlayExitCode() = 1;
  }
}

bool Start(qf::Engine& engine, const qf::app::PlayOptions& options,
           const std::vector<qf::app::ScriptVerb>& verbs) {
  if (options.script.empty()) return true;
  ScriptSession& s = Session();
  s.file = options.script;
  s.reported = false;
  std::string text, readError;
  switch (qf::ReadFileWithLimit(options.script, qf::ReadLimit::Script, text, readError)) {
    case qf::ReadOutcome::Read:
      break;
    case qf::ReadOutcome::TooLarge:
      std::fprintf(stderr, "script %s: larger than the %s a script may hold\n",
                   options.script.c_str(), qf::DescribeSize(qf::ReadLimit::Script).c_str());
      qf::app::PlayExitCode() = 1;
      return false;
    case qf::ReadOutcome::Missing:
    case qf::ReadOutcome::Failed:
      std::fprintf(stderr, "script %s: cannot be read\n", options.script.c_str());
      qf::app::PlayExitCode() = 1;
      return false;
  }
  s.runner = std::make_unique<qf::ScriptRunner>();
  std::vector<qf::app::ScriptVerb> all = verbs;
  all.insert(all.end(), qf::app::ScriptVerbs().begin(), qf::app::ScriptVerbs().end());
  // A refused verb is logged, and the start goes on without it.
  for (const qf::app::ScriptVerb& verb : all)
    if (!s.runner->AddVerb(verb.name, verb.words, verb.run))
      qf::Log::Error("Script verb \"" + verb.name +
                     "\" clashes with another command and is left out");
  std::string error;
  if (!s.runner->Load(text, error)) {
    std::fprintf(stderr, "script %s: %s\n", options.script.c_str(), error.c_str());
    qf::app::PlayExitCode() = 1;
    // Leaves the session without a runner, a state that Stop and the step both test for.
    s.runner.reset();
    return false;
  }
  s.runner->screenshot = [](const std::string& path) {
    qf::Display* d = qf::Display::Main();
    return d && d->SaveScreenshot(path);
  };
  // The callbacks below keep this pointer, so the engine must outlive them until Stop drops them.
  qf::Engine* e = &engine;
  s.runner->quit = [e] { e->RequestQuit(); };
  s.step = engine.lateUpdate.Subscribe([e] {
    ScriptSession& ss = Session();
    // Should more late updates come after the quit request, a finished runner isn't stepped again.
    if (!ss.runner || ss.runner->Finished()) return;
    ss.runner->Step();
    if (ss.runner->Finished()) {
      Report(*ss.runner);
      e->RequestQuit();
    }
  });
  return true;
}

void Stop(qf::Engine&, const qf::app::PlayOptions& options) {
  if (options.script.empty()) return;
  ScriptSession& s = Session();
  // Still unfinished when, for example, --frames runs out first; that counts as a failure.
  if (s.runner && !s.runner->Finished()) {
    std::fprintf(stderr, "script %s: line %d: the run ended before the script finished\n",
                 s.file.c_str(), s.runner->CurrentLine());
    qf::app::PlayExitCode() = 1;
  }
  s.step.Reset();
  s.runner.reset();
}

}  // namespace

qf::app::AppHook qf::app::ScriptHook(std::vector<ScriptVerb> verbs) {
  // A hook's start function takes only the engine and the options, so the lambda carries the verbs
  // and owns them after this call returns.
  return {"script",
          [verbs = std::move(verbs)](Engine& engine, const PlayOptions& options) {
            return Start(engine, options, verbs);
          },
          Stop,
          {}};
}
