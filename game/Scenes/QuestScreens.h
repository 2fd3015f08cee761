#pragma once

#include <vector>

#include "Scenes/ScreenFiles.h"

namespace qf {
class ScreenTable;
}  // namespace qf
class GameManager;
class LevelPopup;
class QuestManager;
class SaveManager;
#include "UI/Quests/QuestPopup.h"

// Binds the quest screens' components to their screen files' elements, by name.
namespace QuestScreens {
// The level popup's rows beyond its frame.
void LevelPopupRows(qf::ScreenTable& t, LevelPopup* popup);
// The quest log, quest strip and quest element files with their tables' names.
std::vector<ScreenFiles::Screen> Files();
// The menu's quest-log button in the menu's table (MenuUI.json); binding it builds the quest log
// on `canvas`, the log and the button made with `save` and the mode scene's `quests` (all three
// null while the check reads the rows).
void MenuRows(qf::ScreenTable& t, qf::GameObject* canvas, SaveManager* save, QuestManager* quests);
// Builds the quest strip on the run's canvas, made with the managers it follows.
void BuildQuestsShower(qf::GameObject* canvas, GameManager& game, QuestManager& quests,
                       SaveManager& save);
// The quest element template, with or without its row of step marks.
QuestElementTemplate QuestElement(bool withSteps);
}  // namespace QuestScreens
