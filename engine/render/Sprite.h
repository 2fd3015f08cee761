#pragma once
#include <memory>
#include <string>

namespace qf {

// A texture the Display owns. Opaque: only the renderer inside the engine looks into it.
class GpuTexture;

// Makes a texture when it is first needed (an atlas page painted and uploaded on demand).
class TextureSource {
 public:
  virtual ~TextureSource() = default;
  // The texture, made on the first call; nullptr when it cannot be made. Main thread only (the
  // renderer's): it may paint and upload.
  virtual GpuTexture* Texture() = 0;
};

// A rectangle of pixels: x, y of the top-left corner, then width and height.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// A rectangle of a texture (usually an atlas page). The texture is owned by whoever
// made the sprite (an Atlas or the Display's texture cache) and lives as long as the Display.
// A sprite with a source has no texture until it is first drawn: renderers draw with Texture().
struct Sprite {
  GpuTexture* texture = nullptr;
  // Makes `texture` on demand (and sets it); told of every draw, so it may let an idle one go.
  std::shared_ptr<TextureSource> source;
  PixelRect rect{};                                        // pixels in the texture
  float pixelsPerUnit = 100.f;                             // world size = rect size / pixelsPerUnit
  float pivotX = 0.5f, pivotY = 0.5f;                      // 0..1 from the left / from the bottom
  int borderL = 0, borderR = 0, borderT = 0, borderB = 0;  // 9-slice borders in pixels (0 = none)
  std::string name;

  float WorldWidth() const { return rect.w / pixelsPerUnit; }
  float WorldHeight() const { return rect.h / pixelsPerUnit; }
  // The texture to draw with, made first when the sprite's page is made on demand. Main thread.
  GpuTexture* Texture() const { return source ? source->Texture() : texture; }
  // Whether the sprite has (or can make) a texture, without making it.
  bool Drawable() const { return texture || source; }
  bool Sliced() const { return borderL || borderR || borderT || borderB; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace qf
