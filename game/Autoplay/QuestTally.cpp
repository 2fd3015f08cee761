/*
 * Attaches a listener to the quest manager whenever the instance changes, counts the quests whose
 * streak has reached gamesInRow, and copies level and save out at the end.
 */
#include "Autoplay/QuestTally.h"

#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/SaveManager.h"

void QuestTally::Frame() {
  QuestManager* m = QuestManager::instance;
  if (m == hooked) return;
  hooked = m;
  if (!m) return;
  listener = m->OnQuestsCompleted.Add(
      m, [this](std::vector<const QuestSO*> quests, std::vector<int> streaks) {
        for (size_t i = 0; i < quests.size() && i < streaks.size(); ++i)
          if (quests[i] && streaks[i] >= quests[i]->gamesInRow) ++completed;
      });
}

void QuestTally::Finish(GameMode mode) {
  if (!SaveManager::instance) return;
  level = SaveManager::instance->GetLevel(mode);
  save = SaveManager::instance->GetSaveString();
}

QuestTally::~QuestTally() {
  // A hooked manager that is no longer the instance may be gone, so it is not dereferenced.
  if (hooked && QuestManager::instance == hooked) hooked->OnQuestsCompleted.Remove(listener);
}
