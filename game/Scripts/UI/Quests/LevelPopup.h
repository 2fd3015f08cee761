#pragma once
#include <deque>
#include <string>

#include "GameFunctionalities/Quests/LevelReward.h"
#include "UI/Misc/PopupUI.h"
#include "engine/core/Object.h"

namespace qf {
class Text;
class Image;
}  // namespace qf
class AdManager;
class QuestManager;
class SaveManager;
class VaultManager;

// A quest level reached, with its reward and the next level's. The reward is credited when the
// level is reached, in the same write on disk (QuestManager::CollectLevelReward), before this
// popup shows it: Collect tells the balance and closes; CollectDouble adds a second share once the
// wheel ad reports the reward earned, on disk before the popup closes. Either acts at most once
// per showing, whatever the taps; closing the popup any other way keeps the first share.
//
// Level-ups that arrive while it is open (two at one summary) wait their turn: each is shown
// after the previous one was hidden.
//
// A boot scene popup: made with the boot managers it works through, which outlive it; the quest
// manager of the mode scene that reached the level hands itself to Show.
class LevelPopup : public PopupUI {
 public:
  LevelPopup(SaveManager& save, VaultManager& vault, AdManager& ads)
      : save(save), vault(vault), ads(ads) {}

  qf::Ref<qf::Text> rewardName, nextRewardName, levelText;
  qf::Ref<qf::Image> rewardImage, nextRewardImage;

  Currency currency = Currency::coins;
  int ammount = 0;  // the shown reward, already credited

  void Show(const QuestManager& quests, int currentLevel, const LevelReward& currentReward,
            const LevelReward& nextReward);
  void Collect();
  void CollectDouble();

  // Level-ups waiting for the current one to be hidden.
  size_t PendingCount() const { return pending.size(); }
  // The level shown (0 before the first Show).
  int ShownLevel() const { return shownLevel; }

 protected:
  void OnHide() override;

 private:
  SaveManager& save;
  VaultManager& vault;
  AdManager& ads;
  struct Entry {
    int level = 0;
    int ammount = 0;
    Currency currency = Currency::coins;
    std::string rewardTitle, nextRewardTitle;
    LevelReward current, next;
  };
  void Display(const Entry& e);
  void Finish(int times);
  void Tell();

  std::deque<Entry> pending;
  int shownLevel = 0;
  bool paid = true;      // nothing to collect until a Show
  bool told = true;      // the shown reward's balance has been told
  unsigned showing = 0;  // bumped per showing, so a late ad reward cannot pay a later one
};
