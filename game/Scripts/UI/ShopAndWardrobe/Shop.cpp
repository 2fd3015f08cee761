/*
 * Runs the shop screen: balances that follow the vault, and tiles laid out for the current network
 * date. Show subscribes to the vault and starts Init, which waits for the clock and then either
 * fills the tiles or puts them in their no-connection state. Update is the safety net, subscribing
 * again after a return from the waiting stack and restarting Init once a date can be had. The
 * connected flag links the two, and the initializing handle keeps a single layout routine running.
 * Detail popups and currency shops replace this one through CloseTemporarily.
 */
#include "UI/ShopAndWardrobe/Shop.h"

#include <string>

#include "Managers/SaveManager.h"
#include "Managers/ShopManager.h"
#include "Managers/TimeManager.h"
#include "Managers/VaultManager.h"
#include "ScriptableObjects/Packet.h"
#include "UI/Daily/DailyGoods.h"
#include "UI/Misc/NotEnoughNotice.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/ShopAndWardrobe/Offers/Offer.h"
#include "UI/ShopAndWardrobe/Offers/OfferPack.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace qf;

void Shop::Awake() {
  PopupUI::Awake();
  shopManager.SetShop(this);
}

void Shop::Show() {
  SimplePopupUI::Show();
  AttachListeners();
  // An earlier Show may have left Init waiting for the clock; it is stopped so that two routines
  // do not lay out the same tiles.
  if (initializing.IsRunning()) StopRoutine(initializing);
  initializing = StartRoutine(Init());
}

void Shop::AttachListeners() {
  // Old subscriptions go first, so this can be called at each Show and again from Update without
  // handling a change twice.
  RemoveListeners();
  gemsListener = vault.OnGemsUpdate.Subscribe([this](int g) { UpdateGems(g); });
  coinsListener = vault.OnCoinsUpdate.Subscribe([this](int c) { UpdateCoins(c); });
  effectsListener = vault.OnSessionEffectUpdate.Subscribe(
      [this](SessionEffect e, int n) { UpdateSessionEffects(e, n); });
  // The current values are written by hand, so the texts are right before the first change
  // arrives.
  UpdateGems(vault.GetCurrency(Currency::gems));
  UpdateCoins(vault.GetCurrency(Currency::coins));
  for (SessionEffect e :
       {SessionEffect::Booster, SessionEffect::Magnet, SessionEffect::DoubleCoins})
    UpdateSessionEffects(e, vault.GetSessionEffectCount(e));
}

void Shop::Update() {
  // Re-opened from the waiting stack (Open only): follow the balances again.
  if (IsShowing() && !coinsListener.Active()) AttachListeners();
  // Offline: the clock retries by itself; lay the offers out once it has a date.
  if (connected || !IsOpened() || initializing.IsRunning()) return;
  if (!NetworkDateLoaded(&timeManager)) return;
  // Set before Init has confirmed a date, so Update does not come back here on the next frames. If
  // Init finds no date after all, InitNoConnection clears the flag and the retries go on.
  connected = true;
  initializing = StartRoutine(Init());
}

Routine Shop::Init() {
  co_await timeManager.UpdateCurrentDateTime();
  std::optional<date::year_month_day> today = timeManager.CurrentDate();
  if (!today) {
    InitNoConnection();
    co_return;
  }
  connected = true;
  // Built from the calendar day alone, so the pack and the offers are planned from the same value
  // however late in the day the shop opens.
  const DateTime date{date::local_days{*today}};
  Ref<Shop> self(this);
  if (OfferPack* pack = offerPack.Get())
    pack->Init(shopManager.GetPlannedPack(date), [self](OfferPack* o) {
      if (Shop* s = self.Get()) s->ShowOfferPackPopup(o);
    });
  LayOutOffers(shopManager.GetPlannedOffers(date));
}

void Shop::InitNoConnection() {
  // Makes Update watch for a date again.
  connected = false;
  if (OfferPack* pack = offerPack.Get()) pack->InitNoConnection();
  for (const Ref<Offer>& r : limitedPlayerOffers)
    if (Offer* o = r.Get()) o->InitNoConnection();
  for (const Ref<Offer>& r : limitedEnviroOffers)
    if (Offer* o = r.Get()) o->gameObject()->SetActive(false);
}

void Shop::LayOutOffers(const std::vector<std::shared_ptr<Packet>>& packets) {
  Ref<Shop> self(this);
  auto open = [self](Offer* o) {
    if (Shop* s = self.Get()) s->ShowOfferPopup(o);
  };
  // Next free player slot (j) and environment slot (i). With two slots of each kind, the packets
  // player, environment, player end with j = 2 and i = 1, so the second environment slot is hidden
  // below.
  size_t j = 0, i = 0;
  for (const std::shared_ptr<Packet>& p : packets) {
    if (!p) continue;
    Offer* slot = nullptr;
    if (p->packetType == PacketType::player && j < limitedPlayerOffers.size())
      slot = limitedPlayerOffers[j++].Get();
    else if (i < limitedEnviroOffers.size())
      slot = limitedEnviroOffers[i++].Get();
    if (!slot) continue;
    // An earlier layout or InitNoConnection may have switched this slot off.
    slot->gameObject()->SetActive(true);
    slot->Init(saveManager.IsSkinOwned(p->packetType, p->id), false, p.get(), open);
  }
  // Slots beyond the day's packets would otherwise keep showing an earlier layout.
  for (; j < limitedPlayerOffers.size(); ++j)
    if (Offer* o = limitedPlayerOffers[j].Get()) o->gameObject()->SetActive(false);
  for (; i < limitedEnviroOffers.size(); ++i)
    if (Offer* o = limitedEnviroOffers[i].Get()) o->gameObject()->SetActive(false);
}

void Shop::UpdateCoins(int coins) {
  if (Text* t = coinsText.Get()) t->SetText(std::to_string(coins));
}

void Shop::UpdateGems(int gems) {
  if (Text* t = gemsText.Get()) t->SetText(std::to_string(gems));
}

void Shop::UpdateSessionEffects(SessionEffect effect, int ammount) {
  Text* t = nullptr;
  switch (effect) {
    case SessionEffect::Booster:
      t = boostCount.Get();
      break;
    case SessionEffect::Magnet:
      t = magnetCount.Get();
      break;
    case SessionEffect::DoubleCoins:
      t = doubleCoinsCount.Get();
      break;
  }
  // Still null for an effect without a counter here, or when its text is not set.
  if (t) t->SetText(std::to_string(ammount));
}

void Shop::BuySessionEffect(SessionEffect effect) {
  int price = 0;
  switch (effect) {
    case SessionEffect::DoubleCoins:
      price = ShopManager::DoubleCoinsPrice;
      break;
    case SessionEffect::Magnet:
      price = ShopManager::MagnetPrice;
      break;
    case SessionEffect::Booster:
      price = ShopManager::BoosterPrice;
      break;
  }
  // Buys one unit; a refusal is answered as a lack of coins, the currency of all three effects.
  if (!shopManager.BuySessionEffect(effect, price, 1))
    NotEnoughNotice::Refuse(Currency::coins, [] {
      // A shop closed while the word showed opens nothing.
      if (::Shop* s = PopupsCanvas::ShopPopup(); s && s->IsShowing()) s->OpenCoinsShop();
    });
}

void Shop::OpenCoinsShop() { OpenCurrencyShop(PopupsCanvas::CoinsShopPopup()); }
void Shop::OpenGemsShop() { OpenCurrencyShop(PopupsCanvas::GemsShopPopup()); }

void Shop::OpenCurrencyShop(CurrencyShop* shop) {
  if (!shop) return;
  // Only a shop that is up steps aside to come back: the shop manager also lands here from the
  // menu's daily offers, and a closed shop on the waiting stack would pop up once the currency
  // shop closes.
  const bool stepAside = IsShowing();
  shop->Show();
  if (stepAside) CloseTemporarily();
}

void Shop::ShowOfferPopup(Offer* offer) {
  // Checked before stepping aside, so a tile without a packet leaves the shop on screen.
  if (!offer || !offer->GetPacket()) return;
  CloseTemporarily();
  OfferPopup* popup = offer->GetPacket()->packetType == PacketType::environment
                          ? PopupsCanvas::EnviroOfferPopup()
                          : PopupsCanvas::CharacterOfferPopup();
  if (popup) popup->Show(offer);
}

void Shop::ShowOfferPackPopup(OfferPack* offer) {
  CloseTemporarily();
  if (::OfferPackPopup* popup = PopupsCanvas::OfferPackPopup()) popup->Show(offer);
}

void Shop::ShowAdForReward() { shopManager.ShowAdForReward(); }

void Shop::OnHide() {
  // Ending the subscriptions here is also what Update relies on: an inactive coinsListener on a
  // showing shop tells it to subscribe again.
  RemoveListeners();
  if (ScrollRect* s = scrollRect.Get())
    if (RectTransform* c = s->Content()) c->SetAnchoredPosition({0.f, 0.f});
}

void Shop::RemoveListeners() {
  coinsListener.Reset();
  gemsListener.Reset();
  effectsListener.Reset();
}

// The vault callbacks hold a plain this pointer, so they must be gone before the object is.
void Shop::OnDestroy() { RemoveListeners(); }
