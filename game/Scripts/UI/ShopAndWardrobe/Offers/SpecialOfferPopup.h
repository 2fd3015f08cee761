#pragma once
#include <functional>

#include "UI/Misc/PopupUI.h"
#include "_Base/GameTypes.h"
#include "engine/render/Sprite.h"

namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf
class Pack;
class ShopManager;

// A pack offered after a run when a due interstitial was not ready, with its price on the buy
// button of its currency (both bound to BuyPack) and the close control. Show runs `onClose` at
// once when there is nothing to offer; otherwise once the closed popup has been deactivated
// (OnHide), exactly once per showing — not while it has stepped aside for a currency shop, from
// which it comes back. The pack is paid once per showing; afterwards the owned marker stands in
// for the buy buttons. Made with the shop manager, which outlives it.
class SpecialOfferPopup : public PopupUI {
 public:
  explicit SpecialOfferPopup(ShopManager& shop) : shop(shop) {}

  qf::Ref<qf::Text> offerTitle;
  qf::Ref<qf::Image> offerImage;
  qf::Ref<qf::Text> firstAdditionalText, secondAdditionalText;
  qf::Ref<qf::Image> firstAdditionalImage, secondAdditionalImage;
  qf::SpritePtr coinsSprite, gemsSprite, boostersSprite, magnetsSprite, doubleCoinsSprite;
  qf::Ref<qf::GameObject> coinsBuyButton, gemsBuyButton, ownedIndicator;
  qf::Ref<qf::Text> coinsPriceText, gemsPriceText;
  Pack* pack = nullptr;  // catalogue data, owned by the shop manager
  std::function<void()> onClose;

  void Show(std::function<void()> onClose);
  // Buys the shown pack through the shop manager; too little money steps aside for the currency
  // shop of the pack's currency.
  void BuyPack();
  // The bonus icon for a type; nullptr for other values.
  qf::SpritePtr GetAdditionalSprite(RewardType reward) const;

 protected:
  void OnHide() override;

 private:
  ShopManager& shop;
};
