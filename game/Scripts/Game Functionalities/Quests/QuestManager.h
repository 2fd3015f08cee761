#pragma once
#include <map>

#include "Game Functionalities/Quests/QuestResourceType.h"
#include "engine/core/Component.h"

// The quest manager of the mode scene. For now it only receives what a run feeds the quests:
// the active quests, their evaluation and levels come with the quest system.
class QuestManager : public qf::Component {
 public:
  static QuestManager* instance;

  // An amount of -1 adds one to the counter of the type; any other amount replaces it.
  void TriggerQuest(QuestResourceType type, int ammount);
  // The counter of a type as fed in this scene (0 when never fed).
  int Counter(QuestResourceType type) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<QuestResourceType, int> counters;
};
