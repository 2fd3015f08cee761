#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

// On a coin: shows the double-coin look while the double-coins effect runs, also for coins made
// after it started.
class CoinSpriteSwapper : public qf::Component {
 public:
  qf::SpritePtr doubleCoinsSprite;  // designer-set

  void SwapSprite();

  void Start() override;
  void OnDestroy() override;

 private:
  qf::ListenerId listener = 0;
};
