/*
 * Shows and sells one bundle a day, picked from dailyOfferOptions by weekday, and bars a second
 * purchase through the stored day of the year. Init reads the clock and sets the look; the start,
 * a return from pause, a regained date, the end of the day and a tap on an outdated bundle all
 * lead to it. It leaves yearDay, weekDay and canBeBought for OnClick, which checks the day again
 * before taking the price.
 */
#include "UI/Daily/DailyOffer.h"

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

void DailyOffer::Start() { StartRoutine(Init()); }

void DailyOffer::Update() {
  if (!connected) {
    if (!NetworkDateLoaded(timeManager)) return;
    // Set before Init has its answer, so the next frames do not start more routines;
    // ShowNoConnection clears it again if the date is still missing.
    connected = true;
    StartRoutine(Init());
    return;
  }
  // Another day sells another bundle, and a bought one again.
  if (Time::RealtimeSinceStartup() >= dayEndsAt) {
    // Infinity keeps the test above false until Init sets the next midnight, so one routine starts
    // and not one per frame.
    dayEndsAt = std::numeric_limits<double>::infinity();
    StartRoutine(Init());
  }
}

void DailyOffer::OnApplicationPause(bool paused) {
  // The day may have changed during the pause. Before Start has run there is nothing to refresh,
  // as Start calls Init itself.
  if (!paused && Started() && IsActiveAndEnabled()) StartRoutine(Init());
}

int DailyOffer::StoredDay() const {
  return dailyOfferId != 0 ? saveManager->DailyOffer2ClaimDay()
                           : saveManager->DailyOffer1ClaimDay();
}

Routine DailyOffer::Init() {
  co_await timeManager->UpdateCurrentDateTime();
  yearDay = timeManager->GetCurrentYearDay();
  weekDay = timeManager->GetCurrentWeekDay();
  // A weekday without an option, such as 6 in a list of 5, is shown like a missing connection.
  if (weekDay < 0 || weekDay >= static_cast<int>(dailyOfferOptions.size())) {
    ShowNoConnection();
    co_return;
  }
  const DailyOfferOption& option = dailyOfferOptions[weekDay];
  if (StoredDay() == yearDay) {
    Show(coinsIndicator, false);
    Show(gemsIndicator, false);
    Show(boughtIndicator, true);
    canBeBought = false;
  } else {
    Show(coinsIndicator, !option.boughtWithGems);
    Show(gemsIndicator, option.boughtWithGems);
    const Ref<Text>& price = option.boughtWithGems ? gemsPriceText : coinsPriceText;
    if (Text* t = price.Get()) t->SetText(std::to_string(option.price));
    Show(boughtIndicator, false);
    canBeBought = true;
  }
  Show(noConnectionIndicator, false);
  if (Text* t = ammountText.Get()) t->SetText(std::to_string(option.ammount));
  if (Text* t = discountText.Get())
    t->SetText("-" + std::to_string(option.discountPercentage) + "%");
  if (Image* i = image.Get()) i->SetSprite(icons.For(option.rewardType));
  connected = true;
  dayEndsAt = DayEndsAt(*timeManager);
}

void DailyOffer::ShowNoConnection() {
  if (Image* i = image.Get()) i->SetSprite(icons.unknownSprite);
  if (Text* t = ammountText.Get()) t->SetText("?");
  if (Text* t = discountText.Get()) t->SetText("?");
  Show(coinsIndicator, false);
  Show(gemsIndicator, false);
  Show(boughtIndicator, false);
  Show(noConnectionIndicator, true);
  connected = false;
  canBeBought = false;
  dayEndsAt = std::numeric_limits<double>::infinity();
}

void DailyOffer::OnClick() {
  if (!canBeBought) return;
  if (weekDay < 0 || weekDay >= static_cast<int>(dailyOfferOptions.size())) return;
  // The day as it is at the tap: past midnight the shown bundle is no longer the one on sale, and
  // a day stored meanwhile is not sold twice; either way the look is read again, nothing taken.
  const int today = CurrentYearDayNow(*this, timeManager);
  if (today == -1) return;
  if (today != yearDay || timeManager->GetCurrentWeekDay() != weekDay || StoredDay() == today) {
    canBeBought = false;
    StartRoutine(Init());
    return;
  }
  // A copy, so the price and the goods stay the same throughout the purchase.
  const DailyOfferOption option = dailyOfferOptions[weekDay];
  {
    // The price, the day and the goods: one write, on disk before the indicators change.
    SaveManager::Transaction purchase(saveManager);
    // A refused purchase leaves before the day or the goods are recorded, and canBeBought stays
    // true for another tap.
    if (!shopManager->BuyDailyOffer(option)) return;
    canBeBought = false;
    // Stores yearDay, which the check above has shown to equal today.
    SaveDailyOfferClaimDay();
    GrantDailyGoods(vault, *shopManager, option.rewardType, option.ammount);
    saveManager->EnsureSave();
  }
  Show(coinsIndicator, false);
  Show(gemsIndicator, false);
  Show(noConnectionIndicator, false);
  Show(boughtIndicator, true);
}

void DailyOffer::SaveDailyOfferClaimDay() {
  // An unknown day is not stored, so the last real claim day stays in the record.
  if (yearDay == -1) return;
  if (dailyOfferId != 0)
    saveManager->SetDailyOffer2ClaimDay(yearDay);
  else
    saveManager->SetDailyOffer1ClaimDay(yearDay);
}
