#pragma once
#include <string>

#include "engine/render/Bitmap.h"

namespace qf {

// Reads a PNG file into an RGBA bitmap; an empty bitmap when the file cannot be read or decoded.
Bitmap ReadPngFile(const std::string& path);
// Writes `bitmap` as a PNG file; false when it cannot be written.
bool WritePngFile(const Bitmap& bitmap, const std::string& path);

}  // namespace qf
