#pragma once
#include "UI/Misc/PopupUI.h"

namespace qf {
class Image;
class Text;
}  // namespace qf
class Offer;
class ShopManager;

// The details of one packet with its buy button (one popup for characters, one for
// environments). Both buy buttons are bound to BuyOffer; only the one of the packet's currency
// shows. A purchase is paid once per showing: taps after the first successful buy, and any tap
// while the popup closes, are ignored.
class OfferPopup : public PopupUI {
 public:
  ShopManager* shopManager = nullptr;  // taken at creation
  qf::Ref<qf::Image> image;
  qf::Ref<qf::Text> nameText, descriptionText, coinsPriceText, gemsPriceText;
  qf::Ref<qf::GameObject> coinsBuyButton, gemsBuyButton;
  qf::Ref<Offer> offer;

  void Show(Offer* offer);
  void BuyOffer();

  void Awake() override;
};
