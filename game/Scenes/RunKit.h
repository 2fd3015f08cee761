#pragma once
#include "Managers/Managers.h"

class PlayerController;
class QuestManager;

// What a mode scene's templates hand the run objects they make: the boot managers and the
// scene's quest manager and player. The templates that hold it are the run manager's, so it lives
// as long as the mode scene, like the two objects it names.
struct RunKit {
  const BootManagers& managers;
  QuestManager& quests;
  PlayerController& player;
};
