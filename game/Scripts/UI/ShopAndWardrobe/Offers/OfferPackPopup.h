#pragma once
#include "UI/Misc/PopupUI.h"
#include "engine/render/Sprite.h"

namespace qf {
class Image;
class Text;
}  // namespace qf
class OfferPack;
class ShopManager;

// The featured pack in detail: name, description, picture, the tile's two bonuses and the pack's
// price on the buy button of its currency (both buttons are bound to BuyPack). Once every packet
// is owned the buy buttons give way to the owned marker. A pack is paid once per showing: taps
// after the purchase, and any tap while the popup closes, are ignored.
// Made with the shop manager, which outlives it.
class OfferPackPopup : public PopupUI {
 public:
  explicit OfferPackPopup(ShopManager& shop) : shopManager(shop) {}

  qf::Ref<qf::Text> nameText, descriptionText;
  qf::Ref<qf::Image> packetImage;
  qf::Ref<qf::Image> firstAdditionalImage, secondAdditionalImage;
  qf::Ref<qf::Text> firstAdditionalAmmount, secondAdditionalAmmount;
  qf::Ref<qf::GameObject> closeButton;
  qf::Ref<qf::GameObject> coinsBuyButton, gemsBuyButton, ownedIndicator;
  qf::Ref<qf::Text> coinsPriceText, gemsPriceText;
  qf::Ref<OfferPack> offerPack;  // the tile shown; it shows owned after a purchase

  void Show(OfferPack* offerPack);
  // Buys the shown pack through the shop manager. Too little money steps aside for the currency
  // shop of the pack's currency; closing that shop brings this popup back.
  void BuyPack();

 private:
  ShopManager& shopManager;
};
