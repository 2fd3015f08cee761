#include "UI/SeasonalEvents/SeasonalEventSkipTierPopup.h"

#include <string>

#include "engine/ui/Text.h"

void SeasonalEventSkipTierPopup::Show(int gemsPrice, std::function<void()> confirmed) {
  onBuyConfirmed = std::move(confirmed);
  this->confirmed = false;
  if (qf::Text* t = priceText.Get()) t->SetText(std::to_string(gemsPrice));
  Open();
}

void SeasonalEventSkipTierPopup::ConfirmBuy() {
  if (confirmed || !IsShowing()) return;
  confirmed = true;
  // The confirmation may close or open other popups; it must not see itself again.
  std::function<void()> run = std::move(onBuyConfirmed);
  onBuyConfirmed = nullptr;
  if (run) run();
  Close(true);
}
