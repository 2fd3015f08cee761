/*
 * Measures a level piece between its edge markers, 0 if either is missing, and gives its remaining
 * platform renderers a new sprite.
 */
#include "Environment/Structure.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

float Structure::Width() const {
  if (!leftEdge || !rightEdge) return 0.f;
  return rightEdge->transform.Position().x - leftEdge->transform.Position().x;
}

void Structure::SwapSkin(const qf::SpritePtr& platformSprite) {
  for (auto& r : platforms)
    if (auto* sr = r.Get()) sr->sprite = platformSprite;
}
