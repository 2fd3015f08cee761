#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf
class Packet;
class ShopManager;

// One tile of a packet, in the shop's limited slots and in the wardrobe's lists. States: not
// owned (the price tag of the packet's own currency), owned (owned marker), worn (worn marker),
// locked (no connection; taps ignored). A free packet (the random look) shows what it does in
// place of a price of 0. Markers are scene objects shown and hidden; either
// background may be absent. Made with the shop manager, which outlives it.
class Offer : public qf::Component {
 public:
  explicit Offer(ShopManager& shop) : shop(shop) {}

  qf::Ref<qf::Image> image;
  qf::Ref<qf::Text> coinsPriceText, gemsPriceText;
  qf::Ref<qf::GameObject> coinsBuyIndicator;
  qf::Ref<qf::GameObject> gemsBuyIndicator;
  qf::Ref<qf::GameObject> ownedIndicator;
  qf::Ref<qf::GameObject> activeIndicator;
  qf::Ref<qf::GameObject> noConnectionIndicator;
  qf::Ref<qf::GameObject> freeIndicator;
  qf::Ref<qf::GameObject> notOwnedBackground, ownedBackground;
  qf::SpritePtr noConnectionSprite;
  Packet* packet = nullptr;  // catalogue data, owned by the shop manager
  std::function<void(Offer*)> onOpenOffer;
  bool isWardrobeOffer = false;
  bool isBought = false;
  bool locked = false;

  Packet* GetPacket() const { return packet; }
  int GetPrice() const;
  int GetId() const;
  int GetOfferType() const;  // the packet's PacketType as its value; -1 without a packet
  bool GetIsWardrobeOffer() const { return isWardrobeOffer; }

  // Fills the tile for `packet`, fully resetting a reused tile.
  void Init(bool bought, bool isWardrobeOffer, Packet* packet,
            std::function<void(Offer*)> onOpenOffer);
  void InitNoConnection();
  // Bound to the tile.
  void OnClick();
  void SetActive(bool active);
  // Marks the tile owned; with `setActive` also wears the packet.
  void Buy(bool setActive);

 private:
  ShopManager& shop;
  // The price tag of the packet's currency, and the other one.
  qf::GameObject* PriceTag() const;
  qf::GameObject* OtherPriceTag() const;
  // Shows the owned or the not-owned background, only where both exist.
  void ShowBackground(bool owned);
};
