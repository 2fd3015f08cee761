#pragma once

namespace qf {
class BuiltScreen;
class GameObject;
}  // namespace qf
class LevelPopup;
#include "UI/Quests/QuestPopup.h"

// Binds the quest screens' components to their screen files' elements, by name.
namespace QuestScreens {
void BindLevelPopup(LevelPopup& popup, const qf::BuiltScreen& screen);
// Builds the quest log on `canvas` and binds and shows the menu's quest-log button.
void BuildQuestLog(qf::GameObject* canvas, const qf::BuiltScreen& menu);
// Builds the quest strip on the run's canvas.
void BuildQuestsShower(qf::GameObject* canvas);
// The quest element template, with or without its row of step marks.
QuestElementTemplate QuestElement(bool withSteps);
}  // namespace QuestScreens
