/*
 * Gives a coin its double-coin sprite, either at once in Start if the effect is already running or
 * later through the player's event.
 */
#include "Environment/CoinSpriteSwapper.h"

#include "Player/PlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

CoinSpriteSwapper::CoinSpriteSwapper(PlayerController& player) : player(&player) {}

void CoinSpriteSwapper::Start() {
  PlayerController* p = player.Get();
  if (!p) return;
  if (p->DoubleCoins()) SwapSprite();
  listener = p->OnDoubleCoinsActivate.Add(this, [this] { SwapSprite(); });
}

void CoinSpriteSwapper::OnDestroy() {
  // The reference is empty once the player is gone, and then there is nothing to remove.
  if (PlayerController* p = player.Get(); p && listener) p->OnDoubleCoinsActivate.Remove(listener);
  listener = 0;
}

void CoinSpriteSwapper::SwapSprite() {
  if (auto* sr = GetComponent<qf::SpriteRenderer>(); sr && doubleCoinsSprite)
    sr->sprite = doubleCoinsSprite;
}
