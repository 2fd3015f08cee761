#pragma once
#include <string>

#include "engine/render/Sprite.h"

// A seasonal event as far as a run needs it: its id and the look of its token.
class SeasonalEventSO {
 public:
  std::string id;
  qf::SpritePtr tokenSprite;
  const qf::SpritePtr& TokenSprite() const { return tokenSprite; }
};
