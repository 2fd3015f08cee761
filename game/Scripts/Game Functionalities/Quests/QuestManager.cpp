/*
 * Holds one running count per quest resource type. An entry appears on the first feed, while
 * reading a type that was not fed gives 0 and adds nothing.
 */
#include "Game Functionalities/Quests/QuestManager.h"

#include "_Base/SingleInstance.h"
QuestManager* QuestManager::instance = nullptr;

void QuestManager::Awake() { ClaimInstance(instance, this); }

void QuestManager::OnDestroy() { ReleaseInstance(instance, this); }

void QuestManager::TriggerQuest(QuestResourceType type, int ammount) {
  if (ammount == -1)
    ++counters[type];
  else
    counters[type] = ammount;
}

int QuestManager::Counter(QuestResourceType type) const {
  auto it = counters.find(type);
  return it == counters.end() ? 0 : it->second;
}
