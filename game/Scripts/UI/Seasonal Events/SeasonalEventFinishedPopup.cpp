/*
 * Offers an ended event's coins: Show stores the event and rearms `paid`, and Collect sets it
 * before crediting, so a repeated call returns false until another Show.
 */
#include "UI/Seasonal Events/SeasonalEventFinishedPopup.h"

#include "Game Functionalities/Seasonal Events/SeasonalEventSO.h"
#include "Managers/VaultManager.h"

void SeasonalEventFinishedPopup::Show(std::shared_ptr<const SeasonalEventSO> ev) {
  if (!ev) return;
  shownEvent = std::move(ev);
  paid = false;
  Open();
}

bool SeasonalEventFinishedPopup::Collect(int multiplier) {
  // Without a vault nothing is marked paid, so a later call can still pay.
  if (paid || !shownEvent || !VaultManager::instance) return false;
  paid = true;
  VaultManager::instance->AddCurrency(Currency::coins,
                                      shownEvent->participationCoinsReward * multiplier);
  Close();
  return true;
}
