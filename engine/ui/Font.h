#pragma once

#include <cstdint>
#include <string_view>

namespace qf {

// DejaVu Sans (regular and bold) at any pixel size, opened on first use and kept for the
// process. Without the font files (or SDL_ttf), measuring falls back to an estimate and text
// draws nothing, so layout still works. Main thread only.
class Font {
 public:
  // Width of UTF-8 `text` in pixels at `pixelSize`. The view is copied into a buffer kept for
  // the next calls (no allocation once it has grown), as the shaper needs a NUL at the end.
  static float Measure(std::string_view text, int pixelSize, bool bold);
  // Measure for a view that a NUL byte follows (text.data()[text.size()] == '\0', as in a
  // std::string or TextLayout::Wrap's pieces): measured in place, without a copy.
  static float MeasureTerminated(std::string_view text, int pixelSize, bool bold);
  // Distance between baselines at `pixelSize`.
  static float LineHeight(int pixelSize, bool bold);
  static bool Available();
  // Measurements made and text textures rendered since start-up (benchmarks).
  static uint64_t MeasureCount();
  static uint64_t RenderCount();
  // Closes every opened size (tests, shutdown). Texts measured before are laid out again.
  static void CloseAll();
  // Changes whenever CloseAll has run: layouts cached under another generation are stale.
  static uint64_t Generation();
};

}  // namespace qf
