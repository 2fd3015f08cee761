#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace qf {
class SpriteRenderer;
}

// A multi-platform level piece (a bee structure or a coin field). Its topEnd's local height is
// the top of the piece, which advances the generation frontier.
class Structure : public qf::Component {
 public:
  qf::Ref<qf::GameObject> topEnd;
  qf::Ref<qf::GameObject> leftEdge, rightEdge;
  std::vector<qf::Ref<qf::SpriteRenderer>> platforms;

  float Width() const;
  // Every platform of the piece takes this sprite.
  void SwapSkin(const qf::SpritePtr& platformSprite);
};
