#include "engine/render/PngFile.h"

#include "engine/render/detail/BitmapIo.h"

namespace qf {

Bitmap ReadPngFile(const std::string& path) { return BitmapIo::LoadPng(path); }

}  // namespace qf
