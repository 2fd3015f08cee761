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
// finished script ends it with 0 (through the same quit path as a player's quit).
namespace qf::app {
std::vector<ScriptVerb>& ScriptVerbs() {
  static std::vector<ScriptVerb> verbs;
  return verbs;
}
}  // namespace qf::app

namespace {

struct ScriptSession {
  std::unique_ptr<qf::ScriptRunner> runner;
  std::unique_ptr<qf::Display> ownDisplay;  // only when nobody else made one
  qf::Event<>::Subscription step, present;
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
    qf::app::AppHooks::Get().exitCode = 1;
  }
}

bool Start(qf::Engine& engine, const qf::app::PlayOptions& options) {
  if (options.script.empty()) return true;
  ScriptSession& s = Session();
  s.file = options.script;
  std::string text, readError;
  switch (qf::ReadFileWithLimit(options.script, qf::ReadLimit::Script, text, readError)) {
    case qf::ReadOutcome::Read:
      break;
    case qf::ReadOutcome::TooLarge:
      std::fprintf(stderr, "script %s: larger than the %s a script may hold\n",
                   options.script.c_str(), qf::DescribeSize(qf::ReadLimit::Script).c_str());
      qf::app::AppHooks::Get().exitCode = 1;
      return false;
    case qf::ReadOutcome::Missing:
    case qf::ReadOutcome::Failed:
      std::fprintf(stderr, "script %s: cannot be read\n", options.script.c_str());
      qf::app::AppHooks::Get().exitCode = 1;
      return false;
  }
  s.runner = std::make_unique<qf::ScriptRunner>();
  for (const qf::app::ScriptVerb& verb : qf::app::ScriptVerbs())
    if (!s.runner->AddVerb(verb.name, verb.words, verb.run))
      qf::Log::Error("Script verb \"" + verb.name +
                     "\" clashes with another command and is left out");
  std::string error;
  if (!s.runner->Load(text, error)) {
    std::fprintf(stderr, "script %s: %s\n", options.script.c_str(), error.c_str());
    qf::app::AppHooks::Get().exitCode = 1;
    s.runner.reset();
    return false;
  }
  s.runner->screenshot = [](const std::string& path) {
    qf::Display* d = qf::Display::Main();
    return d && d->SaveScreenshot(path);
  };
  qf::Engine* e = &engine;
  s.runner->quit = [e] { e->RequestQuit(); };
  const qf::app::PlayOptions opts = options;
  s.step = engine.lateUpdate.Subscribe([e, opts] {
    ScriptSession& ss = Session();
    if (!ss.runner || ss.runner->Finished()) return;
    if (!qf::Display::Main() && !ss.ownDisplay) {
      // No display hook made one (checked once every start-up hook ran): draw offscreen so
      // screenshots and visibility still work.
      qf::DisplayOptions d;
      d.headless = true;
      d.width = opts.width;
      d.height = opts.height;
      d.safeArea = {opts.safeTop, opts.safeBottom};
      ss.ownDisplay = std::make_unique<qf::Display>(d);
      ss.present = e->render.Subscribe([] {
        if (qf::Display* disp = Session().ownDisplay.get()) {
          disp->BeginFrame(qf::Rgba{40, 36, 60, 255});
          disp->EndFrame();
        }
      });
    }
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
  if (s.runner && !s.runner->Finished()) {
    std::fprintf(stderr, "script %s: line %d: the run ended before the script finished\n",
                 s.file.c_str(), s.runner->CurrentLine());
    qf::app::AppHooks::Get().exitCode = 1;
  }
  s.step.Reset();
  s.present.Reset();
  s.runner.reset();
  s.ownDisplay.reset();
}

qf::app::AppHookRegistrar registrar(Start, Stop);

}  // namespace
