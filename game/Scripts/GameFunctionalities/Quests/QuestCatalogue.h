#pragma once
#include <array>
#include <string>
#include <vector>

#include "GameFunctionalities/Quests/LevelReward.h"
#include "GameFunctionalities/Quests/QuestSO.h"
#include "_Base/GameTypes.h"

// One mode's quest line as authored in assets/quests.json: the designer-set part of the quest
// manager.
struct QuestLine {
  int levelsForQuestline = 4;
  LevelReward smallReward1, smallReward2, smallReward3, mainLevelReward;
  std::vector<QuestSO> allQuests;
  int scoreInBetweenOneSideRange = 0;
  int coinsInBetweenOneSideRange = 0;
  int othersInBetweenOneSideRange = 0;
  qf::LocalizedString coinsRewardTitle, gemsRewardTitle;

  // The invariants the quest manager relies on: ids equal their index and lie in 0..63, every
  // difficulty has a quest, levelsForQuestline lies in 1..4 and there are at least that many
  // quests (so questsPerLevel is at least 1). False with the fault in `error`.
  bool Check(std::string& error) const;
};

struct QuestCatalogue {
  QuestLine jumper;
  QuestLine dropper;

  const QuestLine& For(GameMode mode) const { return mode == GameMode::dropper ? dropper : jumper; }

  // Parses and checks; on failure answers false with the fault in `error` (Load's starts with
  // the path) and leaves `out` untouched.
  static bool Parse(const std::string& text, QuestCatalogue& out, std::string& error);
  static bool Load(const std::string& path, QuestCatalogue& out, std::string& error);
  static std::string DefaultPath();
  // The shipped catalogue, loaded once; throws AssetError when it cannot be read or checked.
  static const QuestCatalogue& Default();
  // Every localisation entry the catalogue names (table, entry), for the start-up check.
  std::vector<std::pair<std::string, std::string>> TextEntries() const;
  std::vector<std::string> SpriteNames() const;
};
