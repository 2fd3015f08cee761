#pragma once
#include <cstdint>
#include <vector>

namespace qf {

// 8-bit RGBA colour, straight (not premultiplied) alpha.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Rgba&) const = default;
  static constexpr Rgba Hex(uint32_t rgb, uint8_t alpha = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
  }
  Rgba WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
  // Mixes toward `o` by t in [0, 1] (all four channels).
  Rgba Mix(Rgba o, float t) const;
  Rgba Lighter(float t) const { return Mix(Rgba{255, 255, 255, a}, t); }
  Rgba Darker(float t) const { return Mix(Rgba{0, 0, 0, a}, t); }
};

// A CPU-side RGBA image, rows top to bottom, 4 bytes a pixel in R, G, B, A order
// (SDL_PIXELFORMAT_RGBA32). Art is painted into bitmaps before it is packed and uploaded.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);  // fully transparent

  int Width() const { return width; }
  int Height() const { return height; }
  bool Empty() const { return width <= 0 || height <= 0; }
  uint8_t* Data() { return pixels.data(); }
  const uint8_t* Data() const { return pixels.data(); }
  int Pitch() const { return width * 4; }

  Rgba Get(int x, int y) const;    // transparent outside the image
  void Set(int x, int y, Rgba c);  // ignored outside the image
  // Source-over blend of `c` with extra coverage in [0, 1].
  void Blend(int x, int y, Rgba c, float coverage);
  void Clear(Rgba c = {0, 0, 0, 0});
  // Copies `src` with its top-left at (x, y), replacing pixels (no blending); clipped.
  void CopyFrom(const Bitmap& src, int x, int y);
  // Draws `src` over this image with its top-left at (x, y); clipped.
  void BlendFrom(const Bitmap& src, int x, int y);
  Bitmap FlippedX() const;

 private:
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

}  // namespace qf
