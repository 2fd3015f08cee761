/*
 * Hands the requested mode, the button's own scene and the save to Initializer.
 */
#include "UI/Game/ChangeGameButton.h"

#include "_Base/Initializer.h"
#include "engine/core/GameObject.h"

void ChangeGameButton::ChangeGameMode(GameMode newMode) {
  Initializer::LoadDifferentGameMode(newMode, gameObject()->Scene(), save);
}
