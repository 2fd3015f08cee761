#pragma once
#include "UI/Misc/PopupUI.h"
#include "engine/render/Sprite.h"

namespace qf {
class Image;
class Text;
}  // namespace qf
class OfferPack;
class ShopManager;

// The featured pack in detail: name, description, picture and the tile's two bonuses.
class OfferPackPopup : public PopupUI {
 public:
  ShopManager* shopManager = nullptr;  // taken at creation
  qf::Ref<qf::Text> nameText, descriptionText;
  qf::Ref<qf::Image> packetImage;
  qf::Ref<qf::Image> firstAdditionalImage, secondAdditionalImage;
  qf::Ref<qf::Text> firstAdditionalAmmount, secondAdditionalAmmount;
  qf::Ref<qf::GameObject> closeButton;

  void Show(OfferPack* offerPack);

  void Awake() override;
};
