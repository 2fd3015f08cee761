#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class PlayerController;

// On a coin: shows the double-coin look while the double-coins effect runs, also for coins made
// after it started. Made by the mode scene's templates with the scene's player; a coin that
// outlives the player (made in another scene) leaves its listener alone.
class CoinSpriteSwapper : public qf::Component {
 public:
  explicit CoinSpriteSwapper(PlayerController& player);

  qf::SpritePtr doubleCoinsSprite;  // designer-set

  void SwapSprite();

  void Start() override;
  void OnDestroy() override;

 private:
  qf::Ref<PlayerController> player;
  qf::ListenerId listener = 0;
};
