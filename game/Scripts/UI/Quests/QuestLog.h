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

// The active quests inside the quest log, rebuilt from the manager and the save.
class CurrentQuestsList : public qf::Component {
 public:
  qf::Ref<qf::Text> levelText;
  QuestElementTemplate questElement, questElementWithSteps;

  void Start() override { Refresh(); }
  // Level text and one element per active quest, with its saved streak (no check marks).
  void Refresh();
};

// The quest log: the current quest line, its rewards, the progress through it and the active
// quests.
class QuestLog : public SimplePopupUI {
 public:
  qf::Ref<qf::Text> questCounter, mainRewardTitle;
  qf::Ref<qf::Image> mainRewardImage;
  qf::Ref<qf::Slider> progressBar;
  std::vector<qf::Ref<qf::Text>> smallRewardCoins;  // three
  std::vector<qf::Ref<qf::Text>> lineLevels;        // one per level of the line
  qf::Ref<CurrentQuestsList> currentQuests;

  void Show() override;
  void Start() override;

 private:
  QuestManager* questManager = nullptr;
  SaveManager* saveManager = nullptr;
};

// The menu's button to the quest log, with the level and its progress as a ring.
class QuestlogButton : public qf::Component {
 public:
  qf::Ref<QuestLog> popup;
  qf::Ref<qf::Text> levelText;
  qf::Ref<qf::Image> experienceCircleImg;

  void Start() override;
  void OpenPopup();
};
