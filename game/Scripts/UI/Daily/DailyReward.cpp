#include "UI/Daily/DailyReward.h"

#include <string>

#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {
void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

int CurrentYearDayNow(Component& owner, TimeManager* tm) {
  if (!tm) return -1;
  // Once a load has succeeded the update only advances the clock and ends without suspending.
  if (tm->loadedDateTime != DateTimeMinValue && !tm->isUpdateingTime)
    owner.StartRoutine(tm->UpdateCurrentDateTime());
  return tm->GetCurrentYearDay();
}

void DailyReward::Start() { StartRoutine(Init()); }

void DailyReward::Update() {
  // Today used since this screen initialised (the boot's wheel shows after the menu is up): show
  // it claimed now rather than offer a claim the tap would refuse.
  if (canBeClaimed && day != -1 && saveManager->DailyRewardClaimDay() == day) {
    canBeClaimed = false;
    StartRoutine(Init());
    return;
  }
  if (!connected) {
    if (!NetworkDateLoaded(timeManager)) return;
    connected = true;
    StartRoutine(Init());
    return;
  }
  // A claimed day reads claimable again once it has ended.
  if (Time::RealtimeSinceStartup() >= dayEndsAt) {
    dayEndsAt = std::numeric_limits<double>::infinity();
    StartRoutine(Init());
  }
}

void DailyReward::OnApplicationPause(bool paused) {
  if (!paused && Started() && IsActiveAndEnabled()) StartRoutine(Init());
}

Routine DailyReward::Init() {
  co_await timeManager->UpdateCurrentDateTime();
  day = timeManager->GetCurrentYearDay();
  if (day == -1 || dailyRewardOptions.empty()) {
    ShowNoConnection();
    co_return;
  }
  const int count = static_cast<int>(dailyRewardOptions.size());
  int index = saveManager->LastDailyRewardOption();
  const bool claimable = day != saveManager->DailyRewardClaimDay();
  if (claimable) {
    // A stored index outside the cycle (none claimed yet, or a cycle shortened since) counts as
    // none claimed: the next claim gives option 0.
    if (index < 0 || index >= count) index = -1;
    index = index + 1 >= count ? 0 : index + 1;
  } else if (index < 0 || index >= count) {
    // The day is used (by the wheel, or by a claim of a longer cycle) but names no option here:
    // show option 0 as claimed; nothing is paid.
    index = 0;
  }
  connected = true;
  dayEndsAt = DayEndsAt(*timeManager);
  ShowOption(index, claimable);
}

void DailyReward::ShowOption(int index, bool claimable) {
  todayRewardOptionIndex = index;
  const DailyRewardOption& option = dailyRewardOptions[index];
  Show(claimIndicator, claimable);
  Show(claimedIndicator, !claimable);
  Show(noConnectionIndicator, false);
  if (Text* t = ammountText.Get()) t->SetText(std::to_string(option.ammount));
  if (Image* i = image.Get()) i->SetSprite(icons.For(option.rewardType));
  canBeClaimed = claimable;
}

void DailyReward::ShowNoConnection() {
  if (Image* i = image.Get()) i->SetSprite(icons.unknownSprite);
  if (Text* t = ammountText.Get()) t->SetText("?");
  Show(claimIndicator, false);
  Show(claimedIndicator, false);
  Show(noConnectionIndicator, true);
  connected = false;
  canBeClaimed = false;
  dayEndsAt = std::numeric_limits<double>::infinity();
}

int DailyReward::TodayNow() { return CurrentYearDayNow(*this, timeManager); }

void DailyReward::OnClick() {
  if (!canBeClaimed) return;
  const int index = todayRewardOptionIndex;
  if (index < 0 || index >= static_cast<int>(dailyRewardOptions.size())) return;
  // The day as it is at the tap: a screen left open over midnight claims for the new day, and a
  // day used meanwhile (the wheel shown after this screen's initialisation) is not used twice.
  const int today = TodayNow();
  if (today == -1) return;
  if (today == saveManager->DailyRewardClaimDay()) {
    canBeClaimed = false;
    StartRoutine(Init());
    return;
  }
  day = today;
  canBeClaimed = false;
  const DailyRewardOption option = dailyRewardOptions[index];
  {
    // The claimed day and the goods: one write, on disk before the indicators change.
    SaveManager::Transaction claim(saveManager);
    SaveDailyRewardClaimDay(index);
    GrantDailyGoods(vault, *shopManager, option.rewardType, option.ammount);
    saveManager->EnsureSave();
  }
  Show(claimIndicator, false);
  Show(noConnectionIndicator, false);
  Show(claimedIndicator, true);
}

void DailyReward::SaveDailyRewardClaimDay(int dailyRewardOption) {
  if (day == -1) return;
  saveManager->SetDailyRewardClaimDay(day);
  saveManager->SetLastDailyRewardOption(dailyRewardOption);
}
