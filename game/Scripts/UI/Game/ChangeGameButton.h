#pragma once
#include "_Base/GameTypes.h"
#include "engine/core/Component.h"

class SaveManager;

// The menu's mode switch (bound to ChangeToJumperGameModeButton and
// ChangeToDropperGameModeButton). The new mode is recorded in the save at once and the mode
// scene is replaced behind the fader; a tap while a switch is already under way is ignored.
// Made with the save manager the mode is recorded in, which outlives it.
class ChangeGameButton : public qf::Component {
 public:
  explicit ChangeGameButton(SaveManager& save) : save(save) {}
  void ChangeToJumperGameMode() { ChangeGameMode(GameMode::jumper); }
  void ChangeToDropperGameMode() { ChangeGameMode(GameMode::dropper); }
  void ChangeGameMode(GameMode newMode);

 private:
  SaveManager& save;
};
