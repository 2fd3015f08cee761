#pragma once
#include <deque>
#include <string>

#include "Game Functionalities/Quests/LevelReward.h"
#include "UI/Misc/PopupUI.h"
#include "engine/core/Object.h"

namespace qf {
class Text;
class Image;
}  // namespace qf

// A quest level reached, with its reward and the next level's. Collect pays the reward,
// CollectDouble pays twice as much once the wheel ad reports the reward earned; either pays at
// most once per showing, whatever the taps, and the save is written to disk when it pays.
// Closing the popup any other way pays nothing.
//
// Level-ups that arrive while it is open (two at one summary) wait their turn: each is shown
// after the previous one was hidden and pays its own reward.
class LevelPopup : public PopupUI {
 public:
  qf::Ref<qf::Text> rewardName, nextRewardName, levelText;
  qf::Ref<qf::Image> rewardImage, nextRewardImage;

  Currency currency = Currency::coins;
  int ammount = 0;

  void Show(int currentLevel, const LevelReward& currentReward, const LevelReward& nextReward);
  void Collect();
  void CollectDouble();

  // Level-ups waiting for the current one to be hidden.
  size_t PendingCount() const { return pending.size(); }
  // The level shown (0 before the first Show).
  int ShownLevel() const { return shownLevel; }

 protected:
  void OnHide() override;

 private:
  struct Entry {
    int level = 0;
    int ammount = 0;
    Currency currency = Currency::coins;
    std::string rewardTitle, nextRewardTitle;
    LevelReward current, next;
  };
  void Display(const Entry& e);
  void Pay(int times);

  std::deque<Entry> pending;
  int shownLevel = 0;
  bool paid = true;      // nothing to pay until a Show
  unsigned showing = 0;  // bumped per showing, so a late ad reward cannot pay a later one
};
