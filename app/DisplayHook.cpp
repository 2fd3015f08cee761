// Gives the play mode its display: a window, or with --headless an offscreen software
// renderer of --size; draws every frame at the engine's render step and writes --screenshot
// from the last frame when the run ends.
#include <cstdio>
#include <memory>

#include "app/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/render/Display.h"
#include "engine/render/WorldRenderer.h"

namespace qf::app {
namespace {

std::unique_ptr<Display>& TheDisplay() {
  static std::unique_ptr<Display> display;
  return display;
}

bool StartDisplay(Engine& engine, const PlayOptions& options) {
  DisplayOptions d;
  d.headless = options.headless;
  d.width = options.width;
  d.height = options.height;
  d.safeArea = {options.safeTop, options.safeBottom};
  d.keepLastFrame = !options.headless && !options.screenshot.empty();
  d.drawEveryFrame = options.stats;  // measured frames pay for their pixels, as on a phone
  auto display = std::make_unique<Display>(d);
  if (!display->Ok()) {
    std::fprintf(stderr, "quillfen: no display could be opened\n");
    PlayExitCode() = 1;
    return false;
  }
  WorldRenderer::Attach(engine, *display);
  TheDisplay() = std::move(display);
  return true;
}

void StopDisplay(Engine&, const PlayOptions& options) {
  WorldRenderer::Detach();
  Display* display = TheDisplay().get();
  if (!display || options.screenshot.empty()) return;
  if (!display->SaveScreenshot(options.screenshot)) {
    std::fprintf(stderr, "quillfen: the screenshot couldn't be written to %s\n",
                 options.screenshot.c_str());
    PlayExitCode() = 1;
  }
}

}  // namespace

AppHook DisplayHook() { return {"display", StartDisplay, StopDisplay, {}}; }

}  // namespace qf::app
