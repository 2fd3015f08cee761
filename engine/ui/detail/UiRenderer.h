#pragma once
#include "engine/core/detail/EngineInternal.h"

#include <SDL.h>

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiMesh.h"

namespace qf {

class Display;

// Draws every enabled canvas into the Display's UI viewport (the whole output): graphics in tree
// order, batched into one SDL_RenderGeometry call per run of the same texture and clip, each
// counted as a draw call on the Display. A graphic whose mesh lies wholly outside the output (a
// panel slid off screen) is skipped.
class UiRenderer {
 public:
  static void Draw(SDL_Renderer* renderer, Display& display);
  // Canvas units → output pixels for the canvas's viewport and scale (y flips: canvas y is up,
  // and the canvas spans the viewport's height).
  static SDL_FPoint ToOutput(Vector2 p, const PixelRect& viewport, float scale) {
    return {viewport.x + p.x * scale, viewport.y + viewport.h - p.y * scale};
  }
  // Whether the points (output pixels) cover no pixel of the viewport: their bounding box at
  // most touches its edges.
  static bool OutsideOutput(const SDL_FPoint* points, size_t count, const PixelRect& viewport);
};

}  // namespace qf
