#pragma once
#include <vector>

#include "UI/Misc/SimplePopupUI.h"
#include "UI/Quests/QuestPopup.h"
#include "engine/core/Object.h"

namespace qf {
class Image;
class Slider;
class Text;
}  // namespace qf
class QuestManager;
class SaveManager;

// The menu's quest screens are made with the save manager and the mode scene's quest manager,
// which outlive them.

// The active quests inside the quest log, rebuilt from the manager and the save.
class CurrentQuestsList : public qf::Component {
 public:
  CurrentQuestsList(SaveManager& save, QuestManager& quests) : save(save), quests(quests) {}

  qf::Ref<qf::Text> levelText;
  QuestElementTemplate questElement, questElementWithSteps;

  void Start() override { Refresh(); }
  // Level text and one element per active quest, with its saved streak (no check marks).
  void Refresh();

 private:
  SaveManager& save;
  QuestManager& quests;
};

// The quest log: the current quest line, its rewards, the progress through it and the active
// quests.
class QuestLog : public SimplePopupUI {
 public:
  QuestLog(SaveManager& save, QuestManager& quests) : save(save), quests(quests) {}

  qf::Ref<qf::Text> questCounter, mainRewardTitle;
  qf::Ref<qf::Image> mainRewardImage;
  qf::Ref<qf::Slider> progressBar;
  std::vector<qf::Ref<qf::Text>> smallRewardCoins;  // three
  std::vector<qf::Ref<qf::Text>> lineLevels;        // one per level of the line
  qf::Ref<CurrentQuestsList> currentQuests;

  void Show() override;

 private:
  SaveManager& save;
  QuestManager& quests;
};

// The menu's button to the quest log, with the level and its progress as a ring.
class QuestlogButton : public qf::Component {
 public:
  QuestlogButton(SaveManager& save, QuestManager& quests) : save(save), quests(quests) {}

  qf::Ref<QuestLog> popup;
  qf::Ref<qf::Text> levelText;
  qf::Ref<qf::Image> experienceCircleImg;

  void Start() override;
  void OpenPopup();

 private:
  SaveManager& save;
  QuestManager& quests;
};
