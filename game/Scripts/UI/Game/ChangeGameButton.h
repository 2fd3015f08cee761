#pragma once
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"

// The menu's mode switch (bound to ChangeToJumperGameModeButton and
// ChangeToDropperGameModeButton). The new mode is recorded in the save at once and the mode
// scene is replaced behind the fader; a tap while a switch is already under way is ignored.
class ChangeGameButton : public qf::Component {
 public:
  void ChangeToJumperGameMode() { ChangeGameMode(GameMode::jumper); }
  void ChangeToDropperGameMode() { ChangeGameMode(GameMode::dropper); }
  void ChangeGameMode(GameMode newMode);
};
