// The frame loop in a browser: one frame per animation frame of the page
// (emscripten_set_main_loop), so the browser paces it and stops it while the page is hidden.
#include <emscripten/emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>

#include "engine/core/Engine.h"

namespace qf {
namespace {

struct Loop {
  Engine* engine = nullptr;
  int64_t maxFrames = -1;
  int64_t frames = 0;
  std::function<int()> ended;
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

void Step() {
  Loop& l = TheLoop();
  Engine& e = *l.engine;
  if (Engine::QuitSignalled()) e.RequestQuit();
  if (!e.QuitRequested() && (l.maxFrames < 0 || l.frames < l.maxFrames)) {
    e.Frame();
    ++l.frames;
    return;
  }
  emscripten_cancel_main_loop();
  const int code = l.ended ? l.ended() : 0;
  EM_ASM(
      {
        if (Module.quillfenExit) Module.quillfenExit($0);
      },
      code);
}

}  // namespace

int64_t Engine::Run(int64_t maxFrames, std::function<int()> ended) {
  Loop& l = TheLoop();
  l.engine = this;
  l.maxFrames = maxFrames;
  l.frames = 0;
  l.ended = std::move(ended);
  // Simulates an endless loop: nothing after this call runs. The callers' frames (the app's
  // engine, its hooks) must outlive it on the stack, but the exception that leaves this call
  // puts the stack pointer back above them; the page sets it below them again
  // (Module.quillfenStack) before anything else runs, so no later call from the page writes
  // over them.
  const uintptr_t below = (emscripten_stack_get_current() - 256) & ~uintptr_t(15);
  EM_ASM({ Module.quillfenStack = $0; }, below);
  emscripten_set_main_loop(Step, 0, 1);
  return l.frames;
}

}  // namespace qf
