#pragma once

#include <cstdint>
#include <string_view>

namespace qf {

// DejaVu Sans (regular and bold) at any pixel size, opened on first use and kept for the
// process. Without the font files (or SDL_ttf), measuring falls back to an estimate and text
// draws nothing, so layout still works. Main thread only.
class Font {
 public:
  // Width of UTF-8 `text` in pixels at `pixelSize`.
  static float Measure(std::string_view text, int pixelSize, bool bold);
  // Distance between baselines at `pixelSize`.
  static float LineHeight(int pixelSize, bool bold);
  static bool Available();
  // Measurements made and text textures rendered since start-up (benchmarks).
  static uint64_t MeasureCount();
  static uint64_t RenderCount();
  // Closes every opened size (tests, shutdown).
  static void CloseAll();
};

}  // namespace qf
