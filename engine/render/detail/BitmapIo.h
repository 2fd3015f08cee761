#pragma once
#include <SDL.h>
#include "engine/core/detail/EngineInternal.h"

#include <string>

#include "engine/render/Bitmap.h"

namespace qf {

// Conversions between Bitmaps and SDL surfaces, and PNG files through SDL_image.
class BitmapIo {
 public:
  // A new RGBA32 surface holding a copy of the bitmap; the caller frees it. nullptr on failure.
  static SDL_Surface* ToSurface(const Bitmap& bmp);
  // Any surface, converted to RGBA.
  static Bitmap FromSurface(SDL_Surface* surface);
  static bool SavePng(const Bitmap& bmp, const std::string& path);
  static Bitmap LoadPng(const std::string& path);  // empty on failure
};

}  // namespace qf
