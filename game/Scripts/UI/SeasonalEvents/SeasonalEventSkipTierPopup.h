#pragma once
#include <functional>

#include "UI/Misc/PopupUI.h"
#include "engine/core/Object.h"

namespace qf {
class Text;
}

// Asks whether to buy the tokens a tier still misses. ConfirmBuy runs the confirmation once per
// showing, whatever the taps, then closes; the confirmation reads the price again when it runs,
// so what is paid is always the price of what is bought.
class SeasonalEventSkipTierPopup : public PopupUI {
 public:
  qf::Ref<qf::Text> priceText;
  std::function<void()> onBuyConfirmed;

  void Show(int gemsPrice, std::function<void()> confirmed);
  void ConfirmBuy();

 private:
  bool confirmed = true;  // nothing to confirm until a Show
};
