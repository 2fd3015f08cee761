/*
 * Runs the wardrobe screen: two tabs of packet tiles plus the balances. Show subscribes to the
 * vault, has the shop manager generate the lists and then selects the characters tab.
 * GenerateWardrobe does the main work, refilling the tiles already under the list's parent, adding
 * or destroying some to match the packets, and setting the order. As in the shop, OnHide drops the
 * subscriptions and Update restores them when the popup returns from the waiting stack.
 */
#include "UI/ShopAndWardrobe/Wardrobe.h"

#include <string>

#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/VaultManager.h"
#include "ScriptableObjects/Packet.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/ShopAndWardrobe/Offers/Offer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace qf;

void Wardrobe::Awake() {
  PopupUI::Awake();
  // The scene's own layout supplies both looks: the characters tab must be set up as the selected
  // one and the environments tab as the unselected one. They are read here, before ChangeTab first
  // overwrites them.
  if (RectTransform* t = charactersTab.Get()) activeTabSize = t->SizeDelta();
  if (RectTransform* t = environmentsTab.Get()) inactiveTabSize = t->SizeDelta();
  if (Image* i = charactersTabImage.Get()) activeTabSprite = i->Sprite();
  if (Image* i = environmentsTabImage.Get()) inactiveTabSprite = i->Sprite();
  shopManager.SetWardrobe(this);
}

void Wardrobe::Show() {
  SimplePopupUI::Show();
  AttachListeners();
  shopManager.GenerateWardrobe(this);
  ChangeTab(0);
}

void Wardrobe::AttachListeners() {
  RemoveListeners();
  gemsListener = vault.OnGemsUpdate.Subscribe([this](int g) { UpdateGems(g); });
  coinsListener = vault.OnCoinsUpdate.Subscribe([this](int c) { UpdateCoins(c); });
  UpdateGems(vault.GetCurrency(Currency::gems));
  UpdateCoins(vault.GetCurrency(Currency::coins));
}

void Wardrobe::Update() {
  // Re-opened from the waiting stack (Open only): follow the balances again.
  if (IsShowing() && !coinsListener.Active()) AttachListeners();
}

void Wardrobe::UpdateCoins(int coins) {
  if (Text* t = coinsText.Get()) t->SetText(std::to_string(coins));
}

void Wardrobe::UpdateGems(int gems) {
  if (Text* t = gemsText.Get()) t->SetText(std::to_string(gems));
}

void Wardrobe::ChangeTab(int tab) {
  const bool characters = tab == 0;
  if (RectTransform* t = charactersTab.Get())
    t->SetSizeDelta(characters ? activeTabSize : inactiveTabSize);
  if (RectTransform* t = environmentsTab.Get())
    t->SetSizeDelta(characters ? inactiveTabSize : activeTabSize);
  if (Image* i = charactersTabImage.Get())
    i->SetSprite(characters ? activeTabSprite : inactiveTabSprite);
  if (Image* i = environmentsTabImage.Get())
    i->SetSprite(characters ? inactiveTabSprite : activeTabSprite);
  if (ScrollRect* s = charactersScrollView.Get()) s->gameObject()->SetActive(characters);
  if (ScrollRect* s = environmentsScrollView.Get()) s->gameObject()->SetActive(!characters);
}

// Works in two passes so that owned tiles come first. With A owned, B not owned, C owned and
// random, and D limited and not owned, the result is C, A, B; D gets no tile.
std::vector<Ref<Offer>> Wardrobe::GenerateWardrobe(
    const std::vector<std::shared_ptr<Packet>>& packets, Packet* randomPacket) {
  std::vector<Ref<Offer>> elements;
  // The first packet alone decides which list, template and parent are used, so all packets passed
  // in should be of one type.
  if (packets.empty() || !packets.front()) return elements;
  const bool skins = packets.front()->packetType == PacketType::player;
  const Prefab& element = skins ? skinOfferElement : environmentOfferElement;
  GameObject* parent = (skins ? skinOffersParent : environmentOffersParent).Get();
  if (!parent) return elements;
  // Collects the tiles to reuse in child order. One that is already being destroyed must be left
  // out, or a packet would be put on a tile about to vanish.
  for (const auto& child : parent->Children())
    if (child->ActiveSelf() && !child->IsDestroying())
      if (Offer* o = child->GetComponent<Offer>()) elements.push_back(Ref<Offer>(o));

  const SaveManager& save = saveManager;
  auto owned = [&save](const Packet* p) { return save.IsSkinOwned(p->packetType, p->id); };
  // The callback stays with the tiles, so it holds a Ref and checks on each tap that the wardrobe
  // still exists.
  Ref<Wardrobe> self(this);
  auto open = [self](Offer* o) {
    if (Wardrobe* w = self.Get()) w->ShowOfferPopup(o);
  };
  size_t k = 0;
  // Fills element k; the element takes its packet's name (WardrobeOfferPlayer4).
  auto fill = [&open](Offer* o, bool bought, Packet* p) {
    o->Init(bought, true, p, open);
    o->gameObject()->name = std::string("WardrobeOffer") +
                            (p->packetType == PacketType::player ? "Player" : "Environment") +
                            std::to_string(p->id);
  };
  // Element k, created from the template and appended when the list has run out.
  auto at = [&](size_t index) -> Offer* {
    while (index >= elements.size()) {
      // Created directly under the list's parent, so the next call finds it among the children.
      GameObject* made = Instantiate(element, {}, 0.f, &parent->transform);
      Offer* o = made ? made->GetComponent<Offer>() : nullptr;
      // A template without an Offer ends the loop here; callers then skip the fill.
      if (!o) return nullptr;
      elements.push_back(Ref<Offer>(o));
    }
    return elements[index].Get();
  };
  // An owned random packet takes element 0, and the rest start at 1. One that is not owned gets no
  // special place and is treated like any other packet below.
  if (randomPacket && owned(randomPacket)) {
    if (Offer* o = at(k)) fill(o, true, randomPacket);
    k = 1;
  }
  // Buyable packets wait here until the owned ones are placed. The plain pointers are good for
  // this call because `packets` keeps the objects alive.
  std::vector<Packet*> aside;
  for (const std::shared_ptr<Packet>& p : packets) {
    if (!p) continue;
    const bool has = owned(p.get());
    if (p->isTimeLimited && !has) continue;
    if (!has) {
      aside.push_back(p.get());
      continue;
    }
    // Only owned packets get this far, so the random one already sits in element 0.
    if (p.get() == randomPacket) continue;
    if (Offer* o = at(k)) fill(o, true, p.get());
    ++k;
  }
  for (Packet* p : aside) {
    if (Offer* o = at(k)) fill(o, false, p);
    ++k;
  }
  // k is now the number of tiles needed. With 7 elements and k = 5, elements 6 and 5 are
  // destroyed, and the order of the others is kept.
  while (elements.size() > k) {
    if (Offer* o = elements.back().Get()) Destroy(o->gameObject());
    elements.pop_back();
  }
  return elements;
}

void Wardrobe::ShowOfferPopup(Offer* offer) {
  // Checked before stepping aside, so a tile without a packet leaves the wardrobe open.
  if (!offer || !offer->GetPacket()) return;
  CloseTemporarily();
  OfferPopup* popup = offer->GetPacket()->packetType == PacketType::environment
                          ? PopupsCanvas::EnviroOfferPopup()
                          : PopupsCanvas::CharacterOfferPopup();
  if (popup) popup->Show(offer);
}

void Wardrobe::OpenCoinsShop() { OpenCurrencyShop(PopupsCanvas::CoinsShopPopup()); }
void Wardrobe::OpenGemsShop() { OpenCurrencyShop(PopupsCanvas::GemsShopPopup()); }

void Wardrobe::OpenCurrencyShop(CurrencyShop* shop) {
  if (!shop) return;
  shop->Show();
  CloseTemporarily();
}

void Wardrobe::OnHide() {
  RemoveListeners();
  // Both lists go back to their start, so the next opening does not begin at an old scroll
  // position.
  for (ScrollRect* s : {charactersScrollView.Get(), environmentsScrollView.Get()})
    if (s)
      if (RectTransform* c = s->Content()) c->SetAnchoredPosition({0.f, 0.f});
}

void Wardrobe::RemoveListeners() {
  coinsListener.Reset();
  gemsListener.Reset();
}

// The vault callbacks capture this directly and must not outlive the wardrobe.
void Wardrobe::OnDestroy() { RemoveListeners(); }
