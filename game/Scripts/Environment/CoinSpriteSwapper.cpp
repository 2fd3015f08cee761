#include "Environment/CoinSpriteSwapper.h"

#include "Player/PlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void CoinSpriteSwapper::Start() {
  PlayerController* player = PlayerController::instance;
  if (!player) return;
  if (player->DoubleCoins()) SwapSprite();
  listener = player->OnDoubleCoinsActivate.Add(this, [this] { SwapSprite(); });
}

void CoinSpriteSwapper::OnDestroy() {
  if (PlayerController::instance && listener)
    PlayerController::instance->OnDoubleCoinsActivate.Remove(listener);
  listener = 0;
}

void CoinSpriteSwapper::SwapSprite() {
  if (auto* sr = GetComponent<qf::SpriteRenderer>(); sr && doubleCoinsSprite)
    sr->sprite = doubleCoinsSprite;
}
