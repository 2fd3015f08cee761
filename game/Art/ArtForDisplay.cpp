// The parts of Art that depend on a live Display (kept apart from the pure drawing code).
#include <algorithm>

#include "Art.h"
#include "engine/render/Display.h"

using namespace qf;

void Art::Build(Display* display) {
  // The display whose device reset repaints the atlases; gone with the display.
  static Event<>::Subscription texturesLost, frameDrawn;
  texturesLost.Reset();
  frameDrawn.Reset();
  if (!display) {
    Build(24.f, 0.2f, nullptr);
    return;
  }
  float world = display->OutputHeight() / (2.f * kCameraSize);
  float ui = display->UiScale();
  auto upload = [display](const Bitmap& page) { return display->UploadBitmap(page); };
  Build(world, ui, upload);
  texturesLost = display->onTexturesLost.Subscribe([display, upload] {
    for (GpuTexture* t : Reupload(upload)) display->ReleaseTexture(t);
  });
  // Once a frame, after the world is drawn (a page the UI draws later in the frame is made again
  // at once, if it was idle that long).
  frameDrawn = display->onDrawUi.Subscribe([display] {
    for (GpuTexture* t : ReleaseIdle(kIdleFrames)) display->ReleaseTexture(t);
  });
}

void Art::EnsureBuilt() {
  if (!Built()) Build(Display::Main());
}
