#include "UI/ShopAndWardrobe/Offers/OfferPackPopup.h"

#include "Managers/ShopManager.h"
#include "ScriptableObjects/Pack.h"
#include "UI/ShopAndWardrobe/Offers/OfferPack.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

void OfferPackPopup::Awake() {
  PopupUI::Awake();
  shopManager = ShopManager::instance;
}

void OfferPackPopup::Show(OfferPack* offerPack) {
  Open();
  Pack* p = offerPack ? offerPack->GetPack() : nullptr;
  if (!p) return;
  if (Text* t = nameText.Get()) t->SetText(p->PackName());
  if (Text* t = descriptionText.Get()) t->SetText(p->PackDesc());
  if (Image* img = packetImage.Get()) img->SetSprite(p->packCover);
  if (Image* img = firstAdditionalImage.Get())
    img->SetSprite(offerPack->GetFirstAdditionalSprite());
  if (Image* img = secondAdditionalImage.Get())
    img->SetSprite(offerPack->GetSecondAdditionalSprite());
  if (Text* t = firstAdditionalAmmount.Get()) t->SetText(offerPack->GetFirstAdditionalAmmount());
  if (Text* t = secondAdditionalAmmount.Get()) t->SetText(offerPack->GetSecondAdditionalAmmount());
}
