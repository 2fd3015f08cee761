#pragma once
#include <string>

#include "GameFunctionalities/Quests/QuestResourceType.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"

// The values reach the quest data, so they never change.
enum class QuestDifficulty { easy = 0, normal = 1, hard = 2 };
enum class QuestAmmountRequirement { greater = 0, equal = 1, less = 2, inBetween = 3 };

const char* QuestResourceTypeName(QuestResourceType type);

// One quest of a mode's catalogue. `id` equals the quest's index in the catalogue (0..63).
// `sprite` names an image of the art kit's UI sprites.
struct QuestSO {
  int id = 0;
  QuestDifficulty difficulty = QuestDifficulty::easy;
  qf::LocalizedString title;
  qf::LocalizedString description;
  std::string sprite;
  QuestResourceType questResourceType = QuestResourceType::playGame;
  QuestAmmountRequirement questAmmountRequirement = QuestAmmountRequirement::greater;
  int targetResourceAmmount = 0;
  int gamesInRow = 0;  // 0 and 1 both mean a single run

  int Id() const { return id; }
  QuestDifficulty Difficulty() const { return difficulty; }
  QuestResourceType ResourceType() const { return questResourceType; }
  QuestAmmountRequirement AmmountRequirement() const { return questAmmountRequirement; }
  int TargetResourceAmmount() const { return targetResourceAmmount; }
  int GamesInRow() const { return gamesInRow; }
  // Resolved in the selected locale; the target fills the texts' {0}.
  std::string Title() const;
  std::string Desc() const;
  qf::SpritePtr Sprite() const;
};
