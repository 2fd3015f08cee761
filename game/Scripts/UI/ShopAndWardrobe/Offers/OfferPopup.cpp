#include "UI/ShopAndWardrobe/Offers/OfferPopup.h"

#include <string>

#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "ScriptableObjects/Packet.h"
#include "UI/Misc/NotEnoughNotice.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/ShopAndWardrobe/Offers/Offer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

void OfferPopup::Show(Offer* o) {
  Open();
  offer = o;
  Packet* p = o ? o->GetPacket() : nullptr;
  if (!p) return;
  if (Image* img = image.Get()) img->SetSprite(p->coverSprite);
  if (Text* t = nameText.Get()) t->SetText(p->PacketName());
  if (Text* t = descriptionText.Get()) t->SetText(p->PacketDescription());
  const std::string price = std::to_string(p->price);
  if (Text* t = coinsPriceText.Get()) t->SetText(price);
  if (Text* t = gemsPriceText.Get()) t->SetText(price);
  // One buy button, in the packet's own currency.
  if (GameObject* b = coinsBuyButton.Get()) b->SetActive(p->currency == Currency::coins);
  if (GameObject* b = gemsBuyButton.Get()) b->SetActive(p->currency == Currency::gems);
}

void OfferPopup::BuyOffer() {
  // A second tap lands while the popup closes after the first one paid.
  if (!IsShowing()) return;
  Offer* o = offer.Get();
  Packet* p = o ? o->GetPacket() : nullptr;
  if (!p) return;
  if (saveManager.IsSkinOwned(p->packetType, p->id)) return;
  {
    // Price, unlock and wearing it (which needs the wardrobe's tiles): one write, made when this
    // scope ends, before any frame shows the popups move.
    SaveManager::Transaction purchase(&saveManager);
    if (shopManager.BuyOffer(o)) {
      if (!o->GetIsWardrobeOffer()) {
        ClearWaitingPopups();
        if (::Wardrobe* w = PopupsCanvas::WardrobePopup()) w->Show();
      }
      Close();
      o->Buy(true);
      return;
    }
  }
  const Currency currency = p->currency;
  NotEnoughNotice::Refuse(currency, [self = qf::Ref<OfferPopup>(this), currency] {
    // An offer closed while the word showed opens nothing.
    OfferPopup* popup = self.Get();
    if (!popup || !popup->IsShowing()) return;
    popup->CloseTemporarily();
    if (CurrencyShop* c = currency == Currency::coins ? PopupsCanvas::CoinsShopPopup()
                                                      : PopupsCanvas::GemsShopPopup())
      c->Show();
  });
}
