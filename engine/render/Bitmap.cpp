/*
 * Stores and edits images in one flat byte array on the CPU. Get, Set and Blend check their own
 * coordinates, so the per-pixel loops built on them, BlendFrom and FlippedX, need no clipping;
 * CopyFrom moves whole rows and clips first. Blending works in floats and rounds back to bytes.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qf {

namespace {

// std::lround for 0 <= v < 2^23, inline: v minus its whole part is exact there.
inline int RoundNonNegative(float v) {
  const int whole = static_cast<int>(v);
  return whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0);
}

}  // namespace

Rgba Rgba::Mix(Rgba o, float t) const {
  // Keeps each channel between its two ends; 10 to 20 at t = 0.25 gives 12.5, which rounds to 13.
  t = std::clamp(t, 0.f, 1.f);
  // Between a and b, so never below 0.
  auto m = [t](uint8_t a, uint8_t b) { return uint8_t(RoundNonNegative(a + (b - a) * t)); };
  return {m(r, o.r), m(g, o.g), m(b, o.b), m(a, o.a)};
}

Bitmap::Bitmap(int w, int h) : width(std::max(w, 0)), height(std::max(h, 0)) {
  pixels.assign(size_t(width) * size_t(height) * 4, 0);
}

Rgba Bitmap::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Bitmap::Blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  if (c.a == 255 && coverage >= 1.f) {  // what the blend below gives for an opaque source
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    return;
  }
  float sa = (c.a / 255.f) * std::clamp(coverage, 0.f, 1.f);
  if (sa <= 0.f) return;
  uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
  float da = p[3] / 255.f;
  // Combined alpha. Stored colours aren't premultiplied, so ch divides by it: over an empty pixel
  // oa equals sa and the source colour comes through undarkened, and 200 at half coverage over an
  // opaque 100 gives 150.
  float oa = sa + da * (1.f - sa);
  if (oa <= 0.f) return;
  auto ch = [&](uint8_t s, uint8_t d) {
    return uint8_t(RoundNonNegative((s * sa + d * da * (1.f - sa)) / oa));
  };
  p[0] = ch(c.r, p[0]);
  p[1] = ch(c.g, p[1]);
  p[2] = ch(c.b, p[2]);
  p[3] = uint8_t(RoundNonNegative(oa * 255.f));
}

void Bitmap::Clear(Rgba c) {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
  }
}

void Bitmap::CopyFrom(const Bitmap& src, int x, int y) {
  // With x = -3 the copy starts at column 0 here and at column 3 of `src`.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
  // A source wholly to one side would make x1 - x0 negative, which as a size_t is a huge length
  // for memcpy.
  if (x0 >= x1) return;
  for (int yy = y0; yy < y1; ++yy)
    std::memcpy(&pixels[(size_t(yy) * width + x0) * 4],
                &src.pixels[(size_t(yy - y) * src.width + (x0 - x)) * 4], size_t(x1 - x0) * 4);
}

void Bitmap::BlendFrom(const Bitmap& src, int x, int y) {
  for (int yy = 0; yy < src.height; ++yy)
    for (int xx = 0; xx < src.width; ++xx) {
      Rgba c = src.Get(xx, yy);
      if (c.a) Blend(x + xx, y + yy, c, 1.f);
    }
}

Bitmap Bitmap::FlippedX() const {
  Bitmap out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.Set(width - 1 - x, y, Get(x, y));
  return out;
}

}  // namespace qf
