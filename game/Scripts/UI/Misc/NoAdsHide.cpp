/*
 * Reads the flag once, so a later change has no effect here.
 */
#include "UI/Misc/NoAdsHide.h"

#include "Managers/SaveManager.h"
#include "engine/core/GameObject.h"

void NoAdsHide::Start() {
  if (save.NoAds()) gameObject()->SetActive(false);
}
