/*
 * Offers one pack picked by the shop manager and holds back the caller's continuation until the
 * popup is really gone. Show stores that continuation, BuyPack leaves it alone, and OnHide runs it
 * unless the popup is on the waiting stack. A purchase therefore only changes the buttons; closing
 * the popup is what lets the caller go on.
 */
#include "UI/ShopAndWardrobe/Offers/SpecialOfferPopup.h"

#include <algorithm>
#include <string>

#include "Managers/ShopManager.h"
#include "ScriptableObjects/Pack.h"
#include "UI/ShopAndWardrobe/Offers/PackPurchase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

SpritePtr SpecialOfferPopup::GetAdditionalSprite(RewardType reward) const {
  switch (reward) {
    case RewardType::coins:
      return coinsSprite;
    case RewardType::gems:
      return gemsSprite;
    case RewardType::booster:
      return boostersSprite;
    case RewardType::magnet:
      return magnetsSprite;
    case RewardType::doubleCoins:
      return doubleCoinsSprite;
  }
  return nullptr;
}

void SpecialOfferPopup::Show(std::function<void()> close) {
  pack = shop.GetRandomSpecialOfferPack();
  // The popup is not opened in this case, so no OnHide would follow to run the continuation; it
  // has to be called here.
  if (!pack) {
    if (close) close();
    return;
  }
  Open();
  onClose = std::move(close);
  if (Text* t = offerTitle.Get()) t->SetText(pack->PackName());
  if (Image* img = offerImage.Get()) img->SetSprite(pack->packCover);
  if (Image* img = firstAdditionalImage.Get())
    img->SetSprite(GetAdditionalSprite(pack->additional1));
  if (Image* img = secondAdditionalImage.Get())
    img->SetSprite(GetAdditionalSprite(pack->additional2));
  if (Text* t = firstAdditionalText.Get()) t->SetText(std::to_string(pack->ammount1));
  if (Text* t = secondAdditionalText.Get()) t->SetText(std::to_string(pack->ammount2));
  PackPurchase::ShowPrice(*pack, shop.IsPackOwned(pack), coinsBuyButton.Get(), gemsBuyButton.Get(),
                          ownedIndicator.Get(), coinsPriceText.Get(), gemsPriceText.Get());
}

void SpecialOfferPopup::BuyPack() {
  // False also covers a tap that led to the currency shop, where the buy button must stay.
  if (!PackPurchase::Buy(*this, pack, shop)) return;
  PackPurchase::ShowPrice(*pack, true, coinsBuyButton.Get(), gemsBuyButton.Get(),
                          ownedIndicator.Get(), coinsPriceText.Get(), gemsPriceText.Get());
}

void SpecialOfferPopup::OnHide() {
  PopupUI::OnHide();
  // Stepped aside for a currency shop: it comes back, and the run's continuation waits for it.
  const auto& waiting = WaitingPopups();
  if (std::any_of(waiting.begin(), waiting.end(),
                  [this](const qf::Ref<PopupUI>& p) { return p.Get() == this; }))
    return;
  // Taken before it runs: the continuation reloads the scene and must run once per showing.
  std::function<void()> close = std::move(onClose);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly; a later
  // OnHide then finds nothing to run.
  onClose = nullptr;
  if (close) close();
}
