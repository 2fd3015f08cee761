#include "Scenes/EconomyScreens.h"

#include <string>

#include "Managers/ShopManager.h"
#include "Scenes/ScreenKit.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/Shop & Wardrobe/Offers/Offer.h"
#include "UI/Shop & Wardrobe/Offers/OfferPack.h"
#include "_Base/Initializer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace qf;
using K = ScreenElementKind;

namespace EconomyScreens {
namespace {

constexpr int PlayerSlots = 3, EnviroSlots = 2;

// The parts every popup file has: <Popup> (the root), <Popup>Background, <Popup>Popup (the panel)
// and <Popup>CloseButton.
std::vector<ScreenBind> Frame(const std::string& popup) {
  return {{popup, K::Element},
          {popup + "Background", K::Image},
          {popup + "Popup", K::Panel},
          {popup + "CloseButton", K::Button}};
}

std::vector<ScreenBind> With(std::vector<ScreenBind> a, const std::vector<ScreenBind>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<ScreenBind> OfferPopupBinds(const std::string& p) {
  return With(Frame(p), {{p + "Image", K::Image},
                         {p + "NameText", K::Text},
                         {p + "DescriptionText", K::Text},
                         {p + "CoinsPriceText", K::Text},
                         {p + "GemsPriceText", K::Text},
                         {p + "CoinsBuyButton", K::Button},
                         {p + "GemsBuyButton", K::Button}});
}

std::vector<ScreenBind> CurrencyShopBinds(const std::string& p, bool coins) {
  std::vector<ScreenBind> b = With(Frame(p), {{p + "ScrollRect", K::ScrollView},
                                              {p + "CoinsText", K::Text},
                                              {p + "GemsText", K::Text},
                                              {p + "WheelButton", K::Button},
                                              {p + "WheelUsedText", K::Text},
                                              {p + "EventsButton", K::Button}});
  if (coins) b.push_back({p + "AdButton", K::Button});
  return b;
}

std::vector<ScreenBind> ShopBinds() {
  std::vector<ScreenBind> b =
      With(Frame("ShopPopup"), {{"ShopScrollRect", K::ScrollView},
                                {"ShopCoinsText", K::Text},
                                {"ShopGemsText", K::Text},
                                {"ShopOpenCoinsShopButton", K::Button},
                                {"ShopOpenGemsShopButton", K::Button},
                                {"ShopBoostCount", K::Text},
                                {"ShopMagnetCount", K::Text},
                                {"ShopDoubleCoinsCount", K::Text},
                                {"ShopBuyBoosterButton", K::Button},
                                {"ShopBuyMagnetButton", K::Button},
                                {"ShopBuyDoubleCoinsButton", K::Button},
                                {"ShopShowAdForRewardButton", K::Button},
                                {"ShopOfferPack", K::Button},
                                {"OfferPackImage", K::Image},
                                {"OfferPackNameText", K::Text},
                                {"OfferPackFirstAdditionalImage", K::Image},
                                {"OfferPackSecondAdditionalImage", K::Image},
                                {"OfferPackFirstAdditionalAmmount", K::Text},
                                {"OfferPackSecondAdditionalAmmount", K::Text},
                                {"OfferPackBoughtButton", K::Panel},
                                {"OfferPackNoConnectionButton", K::Text}});
  for (int i = 0; i < PlayerSlots; ++i)
    b.push_back({"ShopLimitedPlayerOffers" + std::to_string(i), K::Button});
  for (int i = 0; i < EnviroSlots; ++i)
    b.push_back({"ShopLimitedEnviroOffers" + std::to_string(i), K::Button});
  return b;
}

template <class T>
T* MakePopup(GameObject* canvas, const std::string& file, BuiltScreen& screen) {
  screen = ScreenFiles::Build(canvas, file);
  T* popup = screen.root->AddComponent<T>();
  popup->background = screen.Get(file + "Background");
  GameObject* panel = screen.Get(file + "Popup");
  panel->AddComponent<CanvasGroup>();
  panel->AddComponent<PopupAnimator>();
  popup->popup = panel;
  Ref<T> self(popup);
  Button* close = screen.Get<Button>(file + "CloseButton");
  close->onClick.Add(close, [self] {
    if (T* p = self.Get()) p->Close();
  });
  return popup;
}

template <class T, class F>
void OnTap(const BuiltScreen& screen, const std::string& name, T* target, F operation) {
  Button* b = screen.Get<Button>(name);
  Ref<T> ref(target);
  b->onClick.Add(b, [ref, operation] {
    if (T* t = ref.Get()) operation(*t);
  });
}

// Fills `host` (an element with a button) with the tile's parts and binds the tap to the tile.
Offer* MakeTile(GameObject* host) {
  Offer* o = host->AddComponent<Offer>();
  BuiltScreen t = ScreenFiles::Build(host, "OfferTile");
  o->image = t.Get<Image>("OfferTileImage");
  o->coinsPriceText = t.Get<Text>("OfferTileCoinsPriceText");
  o->gemsPriceText = t.Get<Text>("OfferTileGemsPriceText");
  o->coinsBuyIndicator = t.Get("OfferTileCoinsBuyIndicator");
  o->gemsBuyIndicator = t.Get("OfferTileGemsBuyIndicator");
  o->ownedIndicator = t.Get("OfferTileOwnedIndicator");
  o->activeIndicator = t.Get("OfferTileActiveIndicator");
  o->noConnectionIndicator = t.Get("OfferTileNoConnectionIndicator");
  o->notOwnedBackground = t.Get("OfferTileNotOwnedBackground");
  o->ownedBackground = t.Get("OfferTileOwnedBackground");
  o->noConnectionSprite = ScreenKit::Ui("icon_offline");
  if (Button* b = host->GetComponent<Button>()) {
    Ref<Offer> ref(o);
    b->onClick.Add(b, [ref] {
      if (Offer* tile = ref.Get()) tile->OnClick();
    });
  }
  return o;
}

// A wardrobe element: a panel button holding a tile. Its name follows its packet when the
// wardrobe fills it.
Prefab WardrobeElement() {
  return Prefab("WardrobeOffer", [](GameObject& g) {
    g.AddComponent<RectTransform>()->SetSizeDelta({270, 320});
    SpritePtr panel = ScreenKit::Ui("panel");
    auto* img = g.AddComponent<Image>(panel);
    if (panel && panel->Sliced()) img->SetType(ImageType::Sliced);
    g.AddComponent<Button>();
    MakeTile(&g);
  });
}

void BuildOfferPopup(GameObject* canvas, const std::string& file, Ref<::OfferPopup>& slot) {
  BuiltScreen s;
  auto* p = MakePopup<::OfferPopup>(canvas, file, s);
  p->image = s.Get<Image>(file + "Image");
  p->nameText = s.Get<Text>(file + "NameText");
  p->descriptionText = s.Get<Text>(file + "DescriptionText");
  p->coinsPriceText = s.Get<Text>(file + "CoinsPriceText");
  p->gemsPriceText = s.Get<Text>(file + "GemsPriceText");
  p->coinsBuyButton = s.Get(file + "CoinsBuyButton");
  p->gemsBuyButton = s.Get(file + "GemsBuyButton");
  for (const char* buy : {"CoinsBuyButton", "GemsBuyButton"})
    OnTap(s, file + buy, p, [](::OfferPopup& o) { o.BuyOffer(); });
  slot = p;
}

// Opens another popup over a currency shop; the currency shop steps aside only when it opened.
void StepAsideFor(CurrencyShop& shop, SimplePopupUI* other) {
  if (!other) return;
  other->Show();
  if (other->IsOpened()) shop.CloseTemporarily();
}

void BuildCurrencyShop(GameObject* canvas, const std::string& file, bool coins,
                       Ref<CurrencyShop>& slot) {
  BuiltScreen s;
  auto* c = MakePopup<CurrencyShop>(canvas, file, s);
  c->scrollRect = s.Get<ScrollRect>(file + "ScrollRect");
  c->coinsText = s.Get<Text>(file + "CoinsText");
  c->gemsText = s.Get<Text>(file + "GemsText");
  c->wheelButton = s.Get(file + "WheelButton");
  c->wheelUsedText = s.Get(file + "WheelUsedText");
  if (coins)
    OnTap(s, file + "AdButton", c, [](CurrencyShop&) {
      if (ShopManager::instance) ShopManager::instance->ShowAdForReward();
    });
  OnTap(s, file + "WheelButton", c, [](CurrencyShop& shop) {
    StepAsideFor(shop, Initializer::instance ? Initializer::instance->fortuneWheel.Get() : nullptr);
  });
  OnTap(s, file + "EventsButton", c,
        [](CurrencyShop& shop) { StepAsideFor(shop, PopupsCanvas::SeasonalEventPopup()); });
  slot = c;
}

void BuildShop(GameObject* canvas, PopupsCanvas* registry) {
  BuiltScreen s;
  auto* shop = MakePopup<::Shop>(canvas, "ShopPopup", s);
  shop->scrollRect = s.Get<ScrollRect>("ShopScrollRect");
  shop->coinsText = s.Get<Text>("ShopCoinsText");
  shop->gemsText = s.Get<Text>("ShopGemsText");
  shop->boostCount = s.Get<Text>("ShopBoostCount");
  shop->magnetCount = s.Get<Text>("ShopMagnetCount");
  shop->doubleCoinsCount = s.Get<Text>("ShopDoubleCoinsCount");
  OnTap(s, "ShopOpenCoinsShopButton", shop, [](::Shop& x) { x.OpenCoinsShop(); });
  OnTap(s, "ShopOpenGemsShopButton", shop, [](::Shop& x) { x.OpenGemsShop(); });
  OnTap(s, "ShopBuyBoosterButton", shop, [](::Shop& x) { x.BuyBooster(); });
  OnTap(s, "ShopBuyMagnetButton", shop, [](::Shop& x) { x.BuyMagnet(); });
  OnTap(s, "ShopBuyDoubleCoinsButton", shop, [](::Shop& x) { x.BuyDoubleCoins(); });
  OnTap(s, "ShopShowAdForRewardButton", shop, [](::Shop& x) { x.ShowAdForReward(); });
  for (int i = 0; i < PlayerSlots; ++i)
    shop->limitedPlayerOffers.push_back(
        Ref<Offer>(MakeTile(s.Get("ShopLimitedPlayerOffers" + std::to_string(i)))));
  for (int i = 0; i < EnviroSlots; ++i)
    shop->limitedEnviroOffers.push_back(
        Ref<Offer>(MakeTile(s.Get("ShopLimitedEnviroOffers" + std::to_string(i)))));

  GameObject* tile = s.Get("ShopOfferPack");
  auto* pack = tile->AddComponent<OfferPack>();
  pack->image = s.Get<Image>("OfferPackImage");
  pack->nameText = s.Get<Text>("OfferPackNameText");
  pack->firstAdditionalImage = s.Get<Image>("OfferPackFirstAdditionalImage");
  pack->secondAdditionalImage = s.Get<Image>("OfferPackSecondAdditionalImage");
  pack->firstAdditionalAmmount = s.Get<Text>("OfferPackFirstAdditionalAmmount");
  pack->secondAdditionalAmmount = s.Get<Text>("OfferPackSecondAdditionalAmmount");
  pack->boughtButton = s.Get("OfferPackBoughtButton");
  pack->noConnectionButton = s.Get("OfferPackNoConnectionButton");
  pack->coinsSprite = ScreenKit::Ui("icon_coins");
  pack->gemsSprite = ScreenKit::Ui("icon_gems");
  pack->boostersSprite = ScreenKit::Ui("icon_booster");
  pack->magnetsSprite = ScreenKit::Ui("icon_magnet");
  pack->doubleCoinsSprite = ScreenKit::Ui("icon_doubleCoins");
  pack->noConnectionSprite = ScreenKit::Ui("icon_offline");
  OnTap(s, "ShopOfferPack", pack, [](OfferPack& p) { p.OnClick(); });
  shop->offerPack = pack;
  registry->shopPopup = shop;
}

void BuildWardrobe(GameObject* canvas, PopupsCanvas* registry) {
  BuiltScreen s;
  auto* w = MakePopup<::Wardrobe>(canvas, "WardrobePopup", s);
  w->coinsText = s.Get<Text>("WardrobeCoinsText");
  w->gemsText = s.Get<Text>("WardrobeGemsText");
  w->charactersTab = s.Get<RectTransform>("WardrobeCharactersTab");
  w->environmentsTab = s.Get<RectTransform>("WardrobeEnvironmentsTab");
  w->charactersTabImage = s.Get<Image>("WardrobeCharactersTab");
  w->environmentsTabImage = s.Get<Image>("WardrobeEnvironmentsTab");
  w->charactersScrollView = s.Get<ScrollRect>("WardrobeCharactersScrollView");
  w->environmentsScrollView = s.Get<ScrollRect>("WardrobeEnvironmentsScrollView");
  w->skinOffersParent = s.Get("WardrobeCharactersScrollViewContent");
  w->environmentOffersParent = s.Get("WardrobeEnvironmentsScrollViewContent");
  w->skinOfferElement = w->environmentOfferElement = WardrobeElement();
  OnTap(s, "WardrobeCharactersTab", w, [](::Wardrobe& x) { x.ChangeTab(0); });
  OnTap(s, "WardrobeEnvironmentsTab", w, [](::Wardrobe& x) { x.ChangeTab(1); });
  OnTap(s, "WardrobeOpenCoinsShopButton", w, [](::Wardrobe& x) { x.OpenCoinsShop(); });
  OnTap(s, "WardrobeOpenGemsShopButton", w, [](::Wardrobe& x) { x.OpenGemsShop(); });
  registry->wardrobePopup = w;
}

void BuildPackPopup(GameObject* canvas, PopupsCanvas* registry) {
  BuiltScreen s;
  auto* p = MakePopup<::OfferPackPopup>(canvas, "OfferPackPopup", s);
  p->nameText = s.Get<Text>("OfferPackPopupNameText");
  p->descriptionText = s.Get<Text>("OfferPackPopupDescriptionText");
  p->packetImage = s.Get<Image>("OfferPackPopupPacketImage");
  p->firstAdditionalImage = s.Get<Image>("OfferPackPopupFirstAdditionalImage");
  p->secondAdditionalImage = s.Get<Image>("OfferPackPopupSecondAdditionalImage");
  p->firstAdditionalAmmount = s.Get<Text>("OfferPackPopupFirstAdditionalAmmount");
  p->secondAdditionalAmmount = s.Get<Text>("OfferPackPopupSecondAdditionalAmmount");
  p->closeButton = s.Get("OfferPackPopupCloseButton");
  registry->offerPackPopup = p;
}

void BuildSpecialOffer(GameObject* canvas, PopupsCanvas* registry) {
  BuiltScreen s;
  auto* p = MakePopup<::SpecialOfferPopup>(canvas, "SpecialOfferPopup", s);
  p->offerTitle = s.Get<Text>("SpecialOfferPopupOfferTitle");
  p->offerImage = s.Get<Image>("SpecialOfferPopupOfferImage");
  p->firstAdditionalText = s.Get<Text>("SpecialOfferPopupFirstAdditionalText");
  p->secondAdditionalText = s.Get<Text>("SpecialOfferPopupSecondAdditionalText");
  p->firstAdditionalImage = s.Get<Image>("SpecialOfferPopupFirstAdditionalImage");
  p->secondAdditionalImage = s.Get<Image>("SpecialOfferPopupSecondAdditionalImage");
  p->coinsSprite = ScreenKit::Ui("icon_coins");
  p->gemsSprite = ScreenKit::Ui("icon_gems");
  p->boostersSprite = ScreenKit::Ui("icon_booster");
  p->magnetsSprite = ScreenKit::Ui("icon_magnet");
  p->doubleCoinsSprite = ScreenKit::Ui("icon_doubleCoins");
  OnTap(s, "SpecialOfferPopupOkButton", p, [](::SpecialOfferPopup& x) { x.Close(); });
  registry->specialOfferPopup = p;
}

}  // namespace

const std::vector<ScreenFiles::Screen>& Files() {
  static const std::vector<ScreenFiles::Screen> files = {
      {"OfferTile.json",
       {{"OfferTile", K::Element},
        {"OfferTileImage", K::Image},
        {"OfferTileCoinsPriceText", K::Text},
        {"OfferTileGemsPriceText", K::Text},
        {"OfferTileCoinsBuyIndicator", K::Panel},
        {"OfferTileGemsBuyIndicator", K::Panel},
        {"OfferTileOwnedIndicator", K::Panel},
        {"OfferTileActiveIndicator", K::Panel},
        {"OfferTileNoConnectionIndicator", K::Text},
        {"OfferTileNotOwnedBackground", K::Image},
        {"OfferTileOwnedBackground", K::Image}}},
      {"ShopPopup.json", ShopBinds()},
      {"WardrobePopup.json",
       With(Frame("WardrobePopup"), {{"WardrobeCoinsText", K::Text},
                                     {"WardrobeGemsText", K::Text},
                                     {"WardrobeOpenCoinsShopButton", K::Button},
                                     {"WardrobeOpenGemsShopButton", K::Button},
                                     {"WardrobeCharactersTab", K::Button},
                                     {"WardrobeEnvironmentsTab", K::Button},
                                     {"WardrobeCharactersScrollView", K::ScrollView},
                                     {"WardrobeEnvironmentsScrollView", K::ScrollView}})},
      {"CharacterOfferPopup.json", OfferPopupBinds("CharacterOfferPopup")},
      {"EnviroOfferPopup.json", OfferPopupBinds("EnviroOfferPopup")},
      {"CoinsShopPopup.json", CurrencyShopBinds("CoinsShopPopup", true)},
      {"GemsShopPopup.json", CurrencyShopBinds("GemsShopPopup", false)},
      {"OfferPackPopup.json",
       With(Frame("OfferPackPopup"), {{"OfferPackPopupNameText", K::Text},
                                      {"OfferPackPopupDescriptionText", K::Text},
                                      {"OfferPackPopupPacketImage", K::Image},
                                      {"OfferPackPopupFirstAdditionalImage", K::Image},
                                      {"OfferPackPopupSecondAdditionalImage", K::Image},
                                      {"OfferPackPopupFirstAdditionalAmmount", K::Text},
                                      {"OfferPackPopupSecondAdditionalAmmount", K::Text}})},
      {"SpecialOfferPopup.json",
       With(Frame("SpecialOfferPopup"), {{"SpecialOfferPopupOfferTitle", K::Text},
                                         {"SpecialOfferPopupOfferImage", K::Image},
                                         {"SpecialOfferPopupFirstAdditionalText", K::Text},
                                         {"SpecialOfferPopupSecondAdditionalText", K::Text},
                                         {"SpecialOfferPopupFirstAdditionalImage", K::Image},
                                         {"SpecialOfferPopupSecondAdditionalImage", K::Image},
                                         {"SpecialOfferPopupOkButton", K::Button}})},
  };
  return files;
}

void BuildPopups(GameObject* canvas, PopupsCanvas* registry) {
  BuildCurrencyShop(canvas, "CoinsShopPopup", true, registry->coinsShopPopup);
  BuildCurrencyShop(canvas, "GemsShopPopup", false, registry->gemsShopPopup);
  BuildShop(canvas, registry);
  BuildWardrobe(canvas, registry);
  BuildOfferPopup(canvas, "CharacterOfferPopup", registry->characterOfferPopup);
  BuildOfferPopup(canvas, "EnviroOfferPopup", registry->enviroOfferPopup);
  BuildPackPopup(canvas, registry);
  BuildSpecialOffer(canvas, registry);
}

void BindMenuButtons(const BuiltScreen& menu) {
  Button* shop = menu.Get<Button>("ShopButton");
  shop->gameObject()->SetActive(true);
  shop->onClick.Add(shop, [] {
    if (::Shop* s = PopupsCanvas::ShopPopup()) s->Show();
  });
  Button* wardrobe = menu.Get<Button>("WardrobeButton");
  wardrobe->gameObject()->SetActive(true);
  wardrobe->onClick.Add(wardrobe, [] {
    if (::Wardrobe* w = PopupsCanvas::WardrobePopup()) w->Show();
  });
}

}  // namespace EconomyScreens
