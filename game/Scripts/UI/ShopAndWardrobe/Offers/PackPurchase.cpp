/*
 * Holds the price display and the buy tap that two popups share, keeping no state of its own. A
 * caller runs Buy first and redraws with ShowPrice only when it answers true.
 */
#include "UI/ShopAndWardrobe/Offers/PackPurchase.h"

#include <string>

#include "Managers/ShopManager.h"
#include "ScriptableObjects/Pack.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/ShopAndWardrobe/CurrencyShop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace PackPurchase {

void ShowPrice(const Pack& pack, bool owned, GameObject* coinsBuyButton, GameObject* gemsBuyButton,
               GameObject* ownedIndicator, Text* coinsPriceText, Text* gemsPriceText) {
  const std::string price = std::to_string(pack.price);
  if (coinsPriceText) coinsPriceText->SetText(price);
  if (gemsPriceText) gemsPriceText->SetText(price);
  // An unowned gems pack gives coins off, gems on, marker off; once owned, both buttons are off
  // and the marker is on.
  if (coinsBuyButton) coinsBuyButton->SetActive(!owned && pack.currency == Currency::coins);
  if (gemsBuyButton) gemsBuyButton->SetActive(!owned && pack.currency == Currency::gems);
  if (ownedIndicator) ownedIndicator->SetActive(owned);
}

bool Buy(PopupUI& popup, Pack* pack, ShopManager& shop) {
  // The null test must stay ahead of the ownership lookup and the pack reads below.
  if (!popup.IsShowing() || !pack || shop.IsPackOwned(pack)) return false;
  if (shop.BuyPack(pack)) return true;
  popup.CloseTemporarily();
  if (CurrencyShop* c = pack->currency == Currency::coins ? PopupsCanvas::CoinsShopPopup()
                                                          : PopupsCanvas::GemsShopPopup())
    c->Show();
  // Still false here, so the caller does not draw the pack as owned.
  return false;
}

}  // namespace PackPurchase
