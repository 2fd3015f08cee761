/*
 * Converts between Bitmap and SDL surfaces, and reads and writes PNG files that way. Rows are
 * copied one at a time because a surface's pitch may be wider than its pixels. Failure shows as
 * nullptr, an empty Bitmap or false.
 */
#include "engine/render/detail/BitmapIo.h"

#include <SDL_image.h>

#include <cstring>

namespace qf {

// The caller owns the surface and must free it, as SavePng does.
SDL_Surface* BitmapIo::ToSurface(const Bitmap& bmp) {
  if (bmp.Empty()) return nullptr;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, bmp.Width(), bmp.Height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < bmp.Height(); ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                bmp.Data() + size_t(y) * bmp.Pitch(), size_t(bmp.Pitch()));
  SDL_UnlockSurface(s);
  return s;
}

Bitmap BitmapIo::FromSurface(SDL_Surface* surface) {
  if (!surface) return {};
  // Makes a new surface in Bitmap's byte order; only this copy is freed here, and `surface` stays
  // the caller's.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  Bitmap out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.Data() + size_t(y) * out.Pitch(),
                static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(out.Pitch()));
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

bool BitmapIo::SavePng(const Bitmap& bmp, const std::string& path) {
  SDL_Surface* s = ToSurface(bmp);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

Bitmap BitmapIo::LoadPng(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return {};
  Bitmap out = FromSurface(s);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace qf
