#pragma once
#include <array>
#include <deque>
#include <vector>

#include "GameFunctionalities/Quests/LevelReward.h"
#include "GameFunctionalities/Quests/QuestResourceType.h"
#include "GameFunctionalities/Quests/QuestSO.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

struct QuestLine;
class GameManager;
class SaveManager;
class VaultManager;

// The quests of the current mode, created with each mode scene (so this run's counts start at
// zero). Three quests are active; at the run's summary each is judged against the run's counts,
// and completed ones are replaced in the save (they take effect from the next run). Everything
// that outlasts the run lives in the save, keyed by GameManager::CurrentGameMode().
//
// The designer-set fields are filled by the scene builder (from QuestCatalogue) before the
// object wakes; the catalogue must satisfy QuestLine::Check. Made with the save and vault
// managers, which outlive it.
class QuestManager : public qf::Component {
 public:
  static QuestManager* instance;

  QuestManager(SaveManager& saveManager, VaultManager& vault)
      : saveManager(saveManager), vault(vault) {}

  // The run manager whose summaries are judged, set by the mode scene's builder before the scene
  // wakes (it is made after this manager and dies with it); nullptr: no run is judged.
  GameManager* gameManager = nullptr;

  // ---- designer-set ----
  int levelsForQuestline = 4;
  LevelReward smallReward1, smallReward2, smallReward3, mainLevelReward;
  std::vector<QuestSO> allQuests;
  int scoreInBetweenOneSideRange = 0;
  int coinsInBetweenOneSideRange = 0;
  int othersInBetweenOneSideRange = 0;
  qf::LocalizedString coinsRewardTitle, gemsRewardTitle;

  // Copies a quest line into the designer-set fields.
  void Configure(const QuestLine& line);

  int LevelsPerQuestline() const { return levelsForQuestline; }
  int QuestsCount() const { return static_cast<int>(allQuests.size()); }
  int QuestsPerLevel() const { return questsPerLevel; }
  // Slot i holds the quest of saved active id i, or nullptr for an empty slot.
  std::array<const QuestSO*, 3> ActiveQuests() const { return activeQuests; }
  // Progress of the current level in [0, 1).
  float ExpFactor() const;
  // This run's count of active slot i (0 for an index outside 0..2).
  int ResourceAmmount(int slot) const;

  // Raised once per summary, after every slot was judged: the completed quests first (reverse
  // slot order), then those that only advanced their streak (slot order), with the matching
  // streaks.
  qf::Event<std::vector<const QuestSO*>, std::vector<int>> OnQuestsCompleted;

  // -1 adds one to the count of every active slot counting `resource`; any other value replaces
  // it.
  void TriggerQuest(QuestResourceType resource, int newAmmount);
  // Judges every active slot in one write of the record (on disk when it returns), then raises
  // OnQuestsCompleted.
  void OnGameFinished();
  void EndQuestGame(int questIndex, bool completed);
  void SetNewQuest(int questIndex);
  // Fills empty slots from the saved active ids; a saved id outside the catalogue is an empty
  // slot.
  void FillQuests();
  // Credits the reward of `level` (one share; on disk with the level when called from the
  // summary, else in a write of its own) and opens the level popup, which tells it.
  void CollectLevelReward(int level);
  const LevelReward* GetLevelReward(int level) const;
  std::string GetRewardTitle(const LevelReward& reward, int level) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  SaveManager& saveManager;
  VaultManager& vault;
  void Judge();
  // The reward chosen by `slot` = (level - 1) mod L: 0 main, 1..3 small, anything else none.
  const LevelReward* RewardForSlot(int slot) const;

  int questsPerLevel = 0;
  std::array<std::vector<int>, 3> allQuestIDs;
  std::array<const QuestSO*, 3> activeQuests{nullptr, nullptr, nullptr};
  std::array<int, 3> resourceAmmounts{0, 0, 0};
  std::deque<const QuestSO*> completedQuests;
  std::deque<int> completedGamesInRow;
  qf::ListenerId summaryListener = 0;
};
