/*
 * Forwards PNG reading and writing to BitmapIo, so callers need only the public header.
 */
#include "engine/render/PngFile.h"

#include "engine/render/detail/BitmapIo.h"

namespace qf {

Bitmap ReadPngFile(const std::string& path) { return BitmapIo::LoadPng(path); }

}  // namespace qf

namespace qf {
bool WritePngFile(const Bitmap& bitmap, const std::string& path) {
  return BitmapIo::SavePng(bitmap, path);
}
}  // namespace qf
