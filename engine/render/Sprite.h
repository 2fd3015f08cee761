#pragma once
#include <memory>
#include <string>

namespace qf {

// A texture the Display owns. Opaque: only the renderer inside the engine looks into it.
class GpuTexture;

// A rectangle of pixels: x, y of the top-left corner, then width and height.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// A rectangle of a texture (usually an atlas page). The texture is owned by whoever
// made the sprite (an Atlas or the Display's texture cache) and lives as long as the Display.
struct Sprite {
  GpuTexture* texture = nullptr;
  PixelRect rect{};                                        // pixels in the texture
  float pixelsPerUnit = 100.f;                             // world size = rect size / pixelsPerUnit
  float pivotX = 0.5f, pivotY = 0.5f;                      // 0..1 from the left / from the bottom
  int borderL = 0, borderR = 0, borderT = 0, borderB = 0;  // 9-slice borders in pixels (0 = none)
  std::string name;

  float WorldWidth() const { return rect.w / pixelsPerUnit; }
  float WorldHeight() const { return rect.h / pixelsPerUnit; }
  bool Sliced() const { return borderL || borderR || borderT || borderB; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace qf
