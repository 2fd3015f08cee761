/*
 * Shows reached levels one at a time and settles each showing once. Show packs the texts and
 * amounts into an Entry, which is displayed at once or queued while the popup is open; OnHide
 * takes the next from the queue. `paid` guards the extra share, `told` guards the balance message,
 * and Display rearms both.
 */
#include "UI/Quests/LevelPopup.h"

#include "GameFunctionalities/Quests/QuestManager.h"
#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "UI/Misc/UiEffects.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LevelPopup::Show(const QuestManager& quests, int currentLevel,
                      const LevelReward& currentReward, const LevelReward& nextReward) {
  Entry e;
  e.level = currentLevel;
  e.current = currentReward;
  e.next = nextReward;
  const int perLine = quests.LevelsPerQuestline();
  const auto [amount, cur] = currentReward.GetReward(currentLevel, perLine);
  e.ammount = amount;
  e.currency = cur;
  // Titles are resolved now, so a queued entry needs nothing more from `quests` later.
  e.rewardTitle = quests.GetRewardTitle(currentReward, currentLevel);
  e.nextRewardTitle = quests.GetRewardTitle(nextReward, currentLevel + 1);
  if (IsOpened()) {
    pending.push_back(std::move(e));
    return;
  }
  Display(e);
}

void LevelPopup::Display(const Entry& e) {
  ++showing;
  paid = false;
  told = false;
  shownLevel = e.level;
  ammount = e.ammount;
  currency = e.currency;
  if (qf::Text* t = rewardName.Get()) t->SetText(e.rewardTitle);
  if (qf::Text* t = nextRewardName.Get()) t->SetText(e.nextRewardTitle);
  if (qf::Text* t = levelText.Get()) t->SetText(std::to_string(e.level));
  if (qf::Image* i = rewardImage.Get()) i->SetSprite(e.current.Sprite());
  if (qf::Image* i = nextRewardImage.Get()) i->SetSprite(e.next.Sprite());
  Open();
  // The level reached celebrates as the popup opens.
  if (qf::Text* t = levelText.Get())
    StartRoutine(UiEffects::Pop(qf::Ref<qf::GameObject>(t->gameObject()), 0.7f));
}

void LevelPopup::Tell() {
  if (told) return;
  told = true;
  vault.TellCurrency(currency);
}

void LevelPopup::Finish(int times) {
  if (paid) return;
  paid = true;
  // The first share is already credited, so times = 2 adds ammount × 1. The product is taken
  // unsigned, where overflow wraps instead of being undefined.
  if (times > 1) {
    const int more =
        static_cast<int>(static_cast<unsigned>(ammount) * static_cast<unsigned>(times - 1));
    SaveManager::Transaction share(&save);
    vault.AddCurrencyUntold(currency, more);
    save.Save(false);  // small coin amounts too
  }
  // Told after the extra share is added, so one message covers both.
  Tell();
  Close(true);
}

void LevelPopup::Collect() {
  if (!IsShowing()) return;
  Finish(1);
}

void LevelPopup::CollectDouble() {
  if (!IsShowing() || paid) return;
  qf::Ref<LevelPopup> self(this);
  const unsigned thisShowing = showing;
  // The doubled reward is the wheel's rewarded ad.
  ads.ShowWheelAd([self, thisShowing] {
    LevelPopup* p = self.Get();
    // The ad may report after the popup is gone, closed or showing another level; Finish then
    // checks `paid` in case Collect came first.
    if (!p || p->showing != thisShowing || !p->IsShowing()) return;
    p->Finish(2);
  });
}

void LevelPopup::OnHide() {
  paid = true;
  // Covers a popup closed without Collect; after Finish, `told` makes this do nothing.
  Tell();
  if (pending.empty()) return;
  Entry next = std::move(pending.front());
  pending.pop_front();
  Display(next);
}
