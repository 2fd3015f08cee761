// The parts of Art that depend on a live Display (kept apart from the pure drawing code).
#include <algorithm>

#include "Art.h"
#include "engine/render/Display.h"

using namespace qf;

void Art::Build(Display* display) {
  if (!display) {
    Build(24.f, 0.2f, nullptr);
    return;
  }
  float world = display->OutputHeight() / (2.f * kCameraSize);
  float ui = display->UiScale();
  Build(world, ui, [display](const Bitmap& page) { return display->UploadBitmap(page); });
}

void Art::EnsureBuilt() {
  if (!Built()) Build(Display::Main());
}
