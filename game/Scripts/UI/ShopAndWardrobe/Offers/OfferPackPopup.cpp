/*
 * Fills the featured-pack popup from the tapped tile and passes the buy tap on to PackPurchase.
 * Show keeps the tile rather than the pack, and BuyPack reads the pack back from it, so both work
 * on whatever the tile holds at that moment. After a purchase the tile and the popup are redrawn
 * as owned.
 */
#include "UI/ShopAndWardrobe/Offers/OfferPackPopup.h"

#include "Managers/ShopManager.h"
#include "ScriptableObjects/Pack.h"
#include "UI/ShopAndWardrobe/Offers/OfferPack.h"
#include "UI/ShopAndWardrobe/Offers/PackPurchase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

void OfferPackPopup::Show(OfferPack* tile) {
  Open();
  // Kept even when the tile has no pack: the widgets then stay as they were and BuyPack has
  // nothing to buy.
  offerPack = tile;
  Pack* p = tile ? tile->GetPack() : nullptr;
  if (!p) return;
  if (Text* t = nameText.Get()) t->SetText(p->PackName());
  if (Text* t = descriptionText.Get()) t->SetText(p->PackDesc());
  if (Image* img = packetImage.Get()) img->SetSprite(p->packCover);
  if (Image* img = firstAdditionalImage.Get()) img->SetSprite(tile->GetFirstAdditionalSprite());
  if (Image* img = secondAdditionalImage.Get()) img->SetSprite(tile->GetSecondAdditionalSprite());
  if (Text* t = firstAdditionalAmmount.Get()) t->SetText(tile->GetFirstAdditionalAmmount());
  if (Text* t = secondAdditionalAmmount.Get()) t->SetText(tile->GetSecondAdditionalAmmount());
  PackPurchase::ShowPrice(*p, shopManager.IsPackOwned(p), coinsBuyButton.Get(), gemsBuyButton.Get(),
                          ownedIndicator.Get(), coinsPriceText.Get(), gemsPriceText.Get());
}

void OfferPackPopup::BuyPack() {
  OfferPack* tile = offerPack.Get();
  Pack* p = tile ? tile->GetPack() : nullptr;
  // Buy answers false for a null pack, so below this line both p and tile are set.
  if (!PackPurchase::Buy(*this, p, shopManager)) return;
  // The tile and this popup tell what the purchase has already stored.
  tile->Init(p, tile->onOpenOffer);
  PackPurchase::ShowPrice(*p, true, coinsBuyButton.Get(), gemsBuyButton.Get(), ownedIndicator.Get(),
                          coinsPriceText.Get(), gemsPriceText.Get());
}
