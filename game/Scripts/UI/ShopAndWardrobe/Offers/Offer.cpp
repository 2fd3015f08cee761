/*
 * Drives a packet tile by showing and hiding its markers, and routes taps by state. Init resets
 * the tile and either fills in the price or goes through Buy for a packet already owned. Later
 * changes come through Buy and SetActive, which rely on PriceTag to pick the one tag that fits the
 * packet. InitNoConnection locks the tile until the next Init.
 */
#include "UI/ShopAndWardrobe/Offers/Offer.h"

#include <string>

#include "Managers/ShopManager.h"
#include "ScriptableObjects/Packet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {

void Show(const Ref<GameObject>& g, bool shown) {
  if (GameObject* o = g.Get()) o->SetActive(shown);
}
void Show(GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}

}  // namespace

int Offer::GetPrice() const { return packet ? packet->price : 0; }
int Offer::GetId() const { return packet ? packet->id : -1; }
int Offer::GetOfferType() const { return packet ? static_cast<int>(packet->packetType) : -1; }

GameObject* Offer::PriceTag() const {
  // A price of 0 uses the free marker only if the tile has one; otherwise the currency's tag
  // stands in and reads 0. Without a packet the result is the coins tag.
  if (packet && packet->price == 0 && freeIndicator) return freeIndicator.Get();
  return packet && packet->currency == Currency::gems ? gemsBuyIndicator.Get()
                                                      : coinsBuyIndicator.Get();
}
GameObject* Offer::OtherPriceTag() const {
  if (packet && packet->price == 0 && freeIndicator) return coinsBuyIndicator.Get();
  return packet && packet->currency == Currency::gems ? coinsBuyIndicator.Get()
                                                      : gemsBuyIndicator.Get();
}

void Offer::ShowBackground(bool owned) {
  // With only one background present it is left as it is, since hiding it would leave the tile
  // with none.
  if (!ownedBackground || !notOwnedBackground) return;
  Show(ownedBackground, owned);
  Show(notOwnedBackground, !owned);
}

void Offer::Init(bool bought, bool wardrobeOffer, Packet* p, std::function<void(Offer*)> onOpen) {
  locked = false;
  packet = p;
  onOpenOffer = std::move(onOpen);
  isWardrobeOffer = wardrobeOffer;
  if (Image* img = image.Get()) {
    img->SetSprite(p ? p->coverSprite : nullptr);
    // Undoes the 0.7 scale that InitNoConnection gives the image.
    img->transform().SetLocalScale({1.f, 1.f});
  }
  // A reused tile starts from a clean state: only the tag of the packet's currency.
  const bool free = p && p->price == 0 && freeIndicator;
  Show(coinsBuyIndicator, p && !free && p->currency == Currency::coins);
  Show(gemsBuyIndicator, p && !free && p->currency == Currency::gems);
  Show(freeIndicator, free);
  Show(noConnectionIndicator, false);
  Show(activeIndicator, false);
  Show(ownedIndicator, false);
  isBought = bought;
  if (bought) {
    // Marks the tile owned without wearing the packet. The return skips the price texts and keeps
    // the owned background that Buy has just set.
    Buy(false);
    return;
  }
  const std::string price = std::to_string(GetPrice());
  if (Text* t = coinsPriceText.Get()) t->SetText(price);
  if (Text* t = gemsPriceText.Get()) t->SetText(price);
  // A limited packet keeps its special background even before it is owned.
  ShowBackground(p && p->isTimeLimited);
}

void Offer::Buy(bool setActive) {
  isBought = true;
  Show(ownedIndicator, true);
  Show(PriceTag(), false);
  ShowBackground(true);
  // Wearing goes through the shop manager; the worn marker is not touched here but in SetActive.
  if (setActive && packet) shop.SetActiveOffer(packet->packetType, packet->id);
}

void Offer::InitNoConnection() {
  locked = true;
  Show(freeIndicator, false);
  Show(coinsBuyIndicator, false);
  Show(gemsBuyIndicator, false);
  Show(ownedIndicator, false);
  Show(activeIndicator, false);
  Show(noConnectionIndicator, true);
  if (Image* img = image.Get()) {
    img->SetSprite(noConnectionSprite);
    img->transform().SetLocalScale({0.7f, 0.7f});
  }
}

void Offer::OnClick() {
  // The packet survives InitNoConnection, so the lock is what stops a tap from opening it.
  if (locked || !packet) return;
  if (!isBought) {
    if (onOpenOffer) onOpenOffer(this);
    return;
  }
  // An owned packet is worn straight from the wardrobe, while in the shop the tap leads to the
  // wardrobe for that packet type.
  if (isWardrobeOffer)
    shop.SetActiveOffer(packet->packetType, packet->id);
  else
    shop.SwapShopForWardrobe(packet->packetType);
}

void Offer::SetActive(bool active) {
  if (active) {
    Show(activeIndicator, true);
    Show(ownedIndicator, false);
    return;
  }
  // Falls back to the owned marker or the price tag, never both: isBought selects one and hides
  // the other.
  Show(activeIndicator, false);
  Show(ownedIndicator, isBought);
  Show(PriceTag(), !isBought);
  Show(OtherPriceTag(), false);
}
