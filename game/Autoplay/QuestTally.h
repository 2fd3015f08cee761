#pragma once
#include <string>

#include "_Base/GameTypes.h"
#include "engine/core/Event.h"

class QuestManager;

// What the quests made of one simulated run. The save carries the quest line from one run to the
// next: SimulationKit::StartMode stores the previous run's record before the scene loads, Finish
// reads it back.
class QuestTally {
 public:
  // Call every frame: follows the quest manager of the current mode scene.
  void Frame();
  // After the run's summary: the mode's quest level and the whole record.
  void Finish(GameMode mode);
  ~QuestTally();

  int completed = 0;
  int level = 0;
  std::string save;

 private:
  QuestManager* hooked = nullptr;
  qf::ListenerId listener = 0;
};
