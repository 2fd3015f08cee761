#pragma once
#include "engine/core/detail/EngineInternal.h"

#include <SDL_ttf.h>

#include "engine/ui/Font.h"

namespace qf {

struct FontAccess {
  // The opened face at `pixelSize`; nullptr without the font files (or SDL_ttf). Valid until the
  // next call: a face unused the longest is closed once too many are open.
  static TTF_Font* Get(int pixelSize, bool bold);
  // Counts one text texture rendered (Font::RenderCount).
  static void CountRender();
};

}  // namespace qf
