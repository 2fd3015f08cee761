#pragma once
#include "UI/Misc/PopupUI.h"

namespace qf {
class Image;
class Text;
}  // namespace qf
class Offer;
class SaveManager;
class ShopManager;

// The details of one packet with its buy button (one popup for characters, one for
// environments). Both buy buttons are bound to BuyOffer; only the one of the packet's currency
// shows. A purchase is paid once per showing: taps after the first successful buy, and any tap
// while the popup closes, are ignored.
// Made with the managers it works through, which outlive it.
class OfferPopup : public PopupUI {
 public:
  OfferPopup(ShopManager& shop, SaveManager& save) : shopManager(shop), saveManager(save) {}

  qf::Ref<qf::Image> image;
  qf::Ref<qf::Text> nameText, descriptionText, coinsPriceText, gemsPriceText;
  qf::Ref<qf::GameObject> coinsBuyButton, gemsBuyButton;
  qf::Ref<Offer> offer;

  void Show(Offer* offer);
  void BuyOffer();

 private:
  ShopManager& shopManager;
  SaveManager& saveManager;
};
