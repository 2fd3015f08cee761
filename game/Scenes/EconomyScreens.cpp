/*
 * Wires the economy popups and two menu buttons to their screens by element name. Each popup type
 * has a function that adds rows to a ScreenTable, and it serves two callers: Files() runs it with
 * null targets just to collect the names it binds, and BuildPopups runs it for a real popup and
 * stores the result in the registry. Row functions therefore pass targets and managers on as plain
 * pointers and dereference them only inside callbacks. Managers are held by pointer or reference,
 * so they have to outlive the popups whose taps use them.
 */
#include "Scenes/EconomyScreens.h"

#include <functional>
#include <memory>
#include <string>

#include "Managers/Managers.h"
#include "Managers/ShopManager.h"
#include "Scenes/PopupBuilder.h"
#include "Scenes/ScreenKit.h"
#include "UI/FortuneWheel/SpinWheel.h"
#include "UI/Misc/CurrencyCounter.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/ShopAndWardrobe/Offers/Offer.h"
#include "UI/ShopAndWardrobe/Offers/OfferPack.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTable.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace qf;
using K = ScreenElementKind;

namespace EconomyScreens {
namespace {

// The rows number the slots from 0, so the shop's screen needs ShopLimitedPlayerOffers0 to 2 and
// ShopLimitedEnviroOffers0 and 1. Raising a count calls for a matching element there.
constexpr int PlayerSlots = 3, EnviroSlots = 2;

// Binds a tap to a callable that receives the target, for cases where a member function pointer
// alone will not do, such as ChangeTab(0). The target is only passed on here, so it may be null
// while names are collected.
template <class T, class F>
void OnTap(ScreenTable& t, const std::string& name, T* target, F operation) {
  t.TapWith(name, target, operation);
}

// `o` is null when Files() collects the names: &Offer::image and the like are member pointers, so
// listing the rows reads nothing from a tile. The names carry no slot number, since each tile is
// bound against its own build of the screen.
ScreenTable TileTable(Offer* o) {
  ScreenTable t;
  t.Need("OfferTile", K::Element);
  t.Field("OfferTileImage", K::Image, o, &Offer::image);
  t.Field("OfferTileCoinsPriceText", K::Text, o, &Offer::coinsPriceText);
  t.Field("OfferTileGemsPriceText", K::Text, o, &Offer::gemsPriceText);
  t.Field("OfferTileCoinsBuyIndicator", K::Panel, o, &Offer::coinsBuyIndicator);
  t.Field("OfferTileGemsBuyIndicator", K::Panel, o, &Offer::gemsBuyIndicator);
  t.Field("OfferTileOwnedIndicator", K::Panel, o, &Offer::ownedIndicator);
  t.Field("OfferTileActiveIndicator", K::Panel, o, &Offer::activeIndicator);
  t.Field("OfferTileNoConnectionIndicator", K::Text, o, &Offer::noConnectionIndicator);
  t.Field("OfferFreeIndicator", K::Panel, o, &Offer::freeIndicator);
  t.Field("OfferTileNotOwnedBackground", K::Image, o, &Offer::notOwnedBackground);
  t.Field("OfferTileOwnedBackground", K::Image, o, &Offer::ownedBackground);
  return t;
}

// Fills `host` (an element with a button) with the tile's parts and binds the tap to the tile.
Offer* MakeTile(GameObject* host, ShopManager& manager) {
  // The Offer has to exist before TileTable(o) runs, as the rows keep its address for Bind to
  // fill.
  Offer* o = host->AddComponent<Offer>(manager);
  BuiltScreen t = ScreenFiles::Build(host, "OfferTile");
  TileTable(o).Bind(t);
  o->noConnectionSprite = ScreenKit::Ui("icon_offline");
  // A host without a Button still gets a filled tile, only without a tap.
  if (Button* b = host->GetComponent<Button>()) {
    // The click handler holds a Ref and looks the tile up at each click, so a tile that is gone is
    // skipped instead of being called through a dangling pointer.
    Ref<Offer> ref(o);
    b->onClick.Add(b, [ref] {
      if (Offer* tile = ref.Get()) tile->OnClick();
    });
  }
  return o;
}

// A wardrobe element: a panel button holding a tile. Its name follows its packet when the
// wardrobe fills it.
Prefab WardrobeElement(ShopManager& manager) {
  // The lambda keeps a reference to the manager and may run after this function has returned, so
  // the manager must outlive the prefab.
  return Prefab("WardrobeOffer", [&manager](GameObject& g) {
    g.AddComponent<RectTransform>()->SetSizeDelta({270, 320});
    SpritePtr panel = ScreenKit::Ui("panel");
    auto* img = g.AddComponent<Image>(panel);
    // A missing panel sprite, or one that is not sliced, leaves the image at its default type.
    if (panel && panel->Sliced()) img->SetType(ImageType::Sliced);
    // MakeTile looks for the Button on its host, so it must be added before that call or the
    // element would not react to taps.
    g.AddComponent<Button>();
    MakeTile(&g, manager);
  });
}

// Returns the rows for either offer popup. The two screens use the same names apart from the
// prefix, so `file` + "Image" gives CharacterOfferPopupImage for one and EnviroOfferPopupImage for
// the other. `file` is captured by value because the returned function can outlive the argument.
std::function<void(ScreenTable&, ::OfferPopup*)> OfferRows(const std::string& file) {
  return [file](ScreenTable& t, ::OfferPopup* p) {
    using P = ::OfferPopup;
    t.Field(file + "Image", K::Image, p, &P::image);
    t.Field(file + "NameText", K::Text, p, &P::nameText);
    t.Field(file + "DescriptionText", K::Text, p, &P::descriptionText);
    t.Field(file + "CoinsPriceText", K::Text, p, &P::coinsPriceText);
    t.Field(file + "GemsPriceText", K::Text, p, &P::gemsPriceText);
    t.Field(file + "CoinsBuyButton", K::Button, p, &P::coinsBuyButton);
    t.Field(file + "GemsBuyButton", K::Button, p, &P::gemsBuyButton);
    // Both buttons call the same BuyOffer() with nothing that tells which was pressed, so the
    // currency is not decided here.
    for (const char* buy : {"CoinsBuyButton", "GemsBuyButton"})
      OnTap(t, file + buy, p, [](::OfferPopup& o) { o.BuyOffer(); });
  };
}

// Opens another popup over a currency shop; the currency shop steps aside only when it opened.
void StepAsideFor(CurrencyShop& shop, SimplePopupUI* other) {
  // Null when the wheel is not built yet or no seasonal popup is available; the tap then does
  // nothing and the shop stays open.
  if (!other) return;
  other->Show();
  // Show() may leave the popup closed, so its state is checked afterwards. Closing the shop first
  // could leave the player with neither popup.
  if (other->IsOpened()) shop.CloseTemporarily();
}

// `manager` shows the coins shop's rewarded ad, `wheel` holds the wheel its row opens (both null
// while the check reads the rows).
std::function<void(ScreenTable&, CurrencyShop*)> CurrencyShopRows(
    const std::string& file, bool coins, ShopManager* manager,
    std::shared_ptr<Ref<SpinWheel>> wheel) {
  // The lambdas share the holder of the wheel, not the wheel itself, so each tap reads what the
  // Ref holds at that moment. This lets BuildPopups make the currency shops before the wheel
  // exists.
  return [file, coins, manager, wheel](ScreenTable& t, CurrencyShop* c) {
    t.Field(file + "ScrollRect", K::ScrollView, c, &CurrencyShop::scrollRect);
    t.Field(file + "CoinsText", K::Text, c, &CurrencyShop::coinsText);
    t.Field(file + "GemsText", K::Text, c, &CurrencyShop::gemsText);
    // A second row on the same element: the one above stores the text in the shop, this one marks
    // it as a counter of its currency. The shop and the wardrobe treat their own texts the same
    // way.
    t.With(file + "CoinsText", K::Text,
           [](GameObject* g) { CurrencyCounter::Mark(g->GetComponent<Text>(), Currency::coins); });
    t.With(file + "GemsText", K::Text,
           [](GameObject* g) { CurrencyCounter::Mark(g->GetComponent<Text>(), Currency::gems); });
    t.Field(file + "WheelButton", K::Button, c, &CurrencyShop::wheelButton);
    t.Field(file + "WheelUsedText", K::Text, c, &CurrencyShop::wheelUsedText);
    // Only the coins shop binds an ad button, so the gems shop's screen needs no such element and
    // `manager` goes unused there. The pointer is dereferenced on the tap, not while the rows are
    // listed.
    if (coins)
      OnTap(t, file + "AdButton", c, [manager](CurrencyShop&) { manager->ShowAdForReward(); });
    OnTap(t, file + "WheelButton", c,
          [wheel](CurrencyShop& shop) { StepAsideFor(shop, wheel->Get()); });
    // The seasonal popup is looked up on the tap, so it does not have to be registered when this
    // shop is built.
    OnTap(t, file + "EventsButton", c,
          [](CurrencyShop& shop) { StepAsideFor(shop, PopupsCanvas::SeasonalEventPopup()); });
  };
}

// The shop's rows; its tiles are made with `m` (null while the check reads the rows).
void ShopRows(ScreenTable& t, ::Shop* shop, const BootManagers* m) {
  using S = ::Shop;
  t.Field("ShopScrollRect", K::ScrollView, shop, &S::scrollRect);
  t.Field("ShopCoinsText", K::Text, shop, &S::coinsText);
  t.Field("ShopGemsText", K::Text, shop, &S::gemsText);
  t.With("ShopCoinsText", K::Text,
         [](GameObject* g) { CurrencyCounter::Mark(g->GetComponent<Text>(), Currency::coins); });
  t.With("ShopGemsText", K::Text,
         [](GameObject* g) { CurrencyCounter::Mark(g->GetComponent<Text>(), Currency::gems); });
  t.Field("ShopBoostCount", K::Text, shop, &S::boostCount);
  t.Field("ShopMagnetCount", K::Text, shop, &S::magnetCount);
  t.Field("ShopDoubleCoinsCount", K::Text, shop, &S::doubleCoinsCount);
  t.Tap("ShopOpenCoinsShopButton", shop, &S::OpenCoinsShop);
  t.Tap("ShopOpenGemsShopButton", shop, &S::OpenGemsShop);
  t.Tap("ShopBuyBoosterButton", shop, &S::BuyBooster);
  t.Tap("ShopBuyMagnetButton", shop, &S::BuyMagnet);
  t.Tap("ShopBuyDoubleCoinsButton", shop, &S::BuyDoubleCoins);
  t.Tap("ShopShowAdForRewardButton", shop, &S::ShowAdForReward);
  // Each slot's button becomes the host of a tile. `m` is dereferenced inside the callback, so
  // listing the rows with a null `m` still yields all five slot names.
  for (int i = 0; i < PlayerSlots; ++i)
    t.With("ShopLimitedPlayerOffers" + std::to_string(i), K::Button, [shop, m](GameObject* g) {
      // A tile's index in the vector is the order in which these callbacks run, not the number in
      // its name. Binding the same shop twice would append a second set.
      shop->limitedPlayerOffers.push_back(Ref<Offer>(MakeTile(g, m->shop)));
    });
  for (int i = 0; i < EnviroSlots; ++i)
    t.With("ShopLimitedEnviroOffers" + std::to_string(i), K::Button, [shop, m](GameObject* g) {
      shop->limitedEnviroOffers.push_back(Ref<Offer>(MakeTile(g, m->shop)));
    });
  // The pack sits on an element of the shop's own screen. The first function adds the component,
  // the second lists its rows against that component, and the last hands it to the shop.
  t.HostMade<OfferPack>(
      "ShopOfferPack", K::Button,
      [m](GameObject* g) { return g->AddComponent<OfferPack>(m->save); },
      [](ScreenTable& r, OfferPack* pack) {
        using P = OfferPack;
        r.Field("OfferPackImage", K::Image, pack, &P::image);
        r.Field("OfferPackNameText", K::Text, pack, &P::nameText);
        r.Field("OfferPackFirstAdditionalImage", K::Image, pack, &P::firstAdditionalImage);
        r.Field("OfferPackSecondAdditionalImage", K::Image, pack, &P::secondAdditionalImage);
        r.Field("OfferPackFirstAdditionalAmmount", K::Text, pack, &P::firstAdditionalAmmount);
        r.Field("OfferPackSecondAdditionalAmmount", K::Text, pack, &P::secondAdditionalAmmount);
        r.Field("OfferPackBoughtButton", K::Panel, pack, &P::boughtButton);
        r.Field("OfferPackNoConnectionButton", K::Text, pack, &P::noConnectionButton);
        // The callback ignores its element and serves only as a moment during binding to set the
        // icons. Writing them directly in the row function would touch the pack while rows are
        // merely being listed.
        r.With("ShopOfferPack", K::Button, [pack](GameObject*) {
          pack->coinsSprite = ScreenKit::Ui("icon_coins");
          pack->gemsSprite = ScreenKit::Ui("icon_gems");
          pack->boostersSprite = ScreenKit::Ui("icon_booster");
          pack->magnetsSprite = ScreenKit::Ui("icon_magnet");
          pack->doubleCoinsSprite = ScreenKit::Ui("icon_doubleCoins");
          pack->noConnectionSprite = ScreenKit::Ui("icon_offline");
        });
        r.Tap("ShopOfferPack", pack, &P::OnClick);
      },
      [shop](OfferPack& pack) { shop->offerPack = &pack; });
}

// The wardrobe's rows; its elements are made with `manager` (null while the check reads them).
void WardrobeRows(ScreenTable& t, ::Wardrobe* w, ShopManager* manager) {
  using W = ::Wardrobe;
  t.Field("WardrobeCoinsText", K::Text, w, &W::coinsText);
  t.Field("WardrobeGemsText", K::Text, w, &W::gemsText);
  t.With("WardrobeCoinsText", K::Text,
         [](GameObject* g) { CurrencyCounter::Mark(g->GetComponent<Text>(), Currency::coins); });
  t.With("WardrobeGemsText", K::Text,
         [](GameObject* g) { CurrencyCounter::Mark(g->GetComponent<Text>(), Currency::gems); });
  t.Field("WardrobeCharactersTab", K::Button, w, &W::charactersTab);
  t.Field("WardrobeEnvironmentsTab", K::Button, w, &W::environmentsTab);
  // The two tab elements are bound a second time, for the tab image fields, so one element fills
  // two fields.
  t.Field("WardrobeCharactersTab", K::Button, w, &W::charactersTabImage);
  t.Field("WardrobeEnvironmentsTab", K::Button, w, &W::environmentsTabImage);
  t.Field("WardrobeCharactersScrollView", K::ScrollView, w, &W::charactersScrollView);
  t.Field("WardrobeEnvironmentsScrollView", K::ScrollView, w, &W::environmentsScrollView);
  // The extra "Content" argument directs the row to that part of the scroll view, while the two
  // rows above take the scroll view itself.
  t.Field("WardrobeCharactersScrollView", K::ScrollView, w, &W::skinOffersParent, "Content");
  t.Field("WardrobeEnvironmentsScrollView", K::ScrollView, w, &W::environmentOffersParent,
          "Content");
  // Both lists share one element prefab, because character and environment tiles are built alike.
  // The manager is dereferenced only in this callback, so Files() can list the rows with a null
  // one.
  t.With("WardrobePopup", K::Element, [w, manager](GameObject*) {
    w->skinOfferElement = w->environmentOfferElement = WardrobeElement(*manager);
  });
  // Tab 0 is the characters and tab 1 the environments.
  OnTap(t, "WardrobeCharactersTab", w, [](W& x) { x.ChangeTab(0); });
  OnTap(t, "WardrobeEnvironmentsTab", w, [](W& x) { x.ChangeTab(1); });
  t.Tap("WardrobeOpenCoinsShopButton", w, &W::OpenCoinsShop);
  t.Tap("WardrobeOpenGemsShopButton", w, &W::OpenGemsShop);
}

// Needs no captured manager, as the popup gets its ShopManager through its constructor, so the
// function itself can be passed to PopupFile and BuildPopup.
void PackPopupRows(ScreenTable& t, ::OfferPackPopup* p) {
  using P = ::OfferPackPopup;
  t.Field("OfferPackPopupNameText", K::Text, p, &P::nameText);
  t.Field("OfferPackPopupDescriptionText", K::Text, p, &P::descriptionText);
  t.Field("OfferPackPopupPacketImage", K::Image, p, &P::packetImage);
  t.Field("OfferPackPopupFirstAdditionalImage", K::Image, p, &P::firstAdditionalImage);
  t.Field("OfferPackPopupSecondAdditionalImage", K::Image, p, &P::secondAdditionalImage);
  t.Field("OfferPackPopupFirstAdditionalAmmount", K::Text, p, &P::firstAdditionalAmmount);
  t.Field("OfferPackPopupSecondAdditionalAmmount", K::Text, p, &P::secondAdditionalAmmount);
  t.Field("OfferPackPopupCloseButton", K::Button, p, &P::closeButton);
  t.Field("OfferPackPopupCoinsBuyButton", K::Button, p, &P::coinsBuyButton);
  t.Field("OfferPackPopupGemsBuyButton", K::Button, p, &P::gemsBuyButton);
  t.Field("OfferPackPopupOwnedIndicator", K::Panel, p, &P::ownedIndicator);
  t.Field("OfferPackPopupCoinsPriceText", K::Text, p, &P::coinsPriceText);
  t.Field("OfferPackPopupGemsPriceText", K::Text, p, &P::gemsPriceText);
  // Either currency's button runs the same BuyPack, which is not told which one was pressed.
  for (const char* buy : {"OfferPackPopupCoinsBuyButton", "OfferPackPopupGemsBuyButton"})
    t.Tap(buy, p, &P::BuyPack);
}

void SpecialOfferRows(ScreenTable& t, ::SpecialOfferPopup* p) {
  using P = ::SpecialOfferPopup;
  t.Field("SpecialOfferPopupOfferTitle", K::Text, p, &P::offerTitle);
  t.Field("SpecialOfferPopupOfferImage", K::Image, p, &P::offerImage);
  t.Field("SpecialOfferPopupFirstAdditionalText", K::Text, p, &P::firstAdditionalText);
  t.Field("SpecialOfferPopupSecondAdditionalText", K::Text, p, &P::secondAdditionalText);
  t.Field("SpecialOfferPopupFirstAdditionalImage", K::Image, p, &P::firstAdditionalImage);
  t.Field("SpecialOfferPopupSecondAdditionalImage", K::Image, p, &P::secondAdditionalImage);
  // The row on the root element is used for its timing: `p` is null while Files() lists the rows,
  // so the sprites can be assigned only once binding runs.
  t.With("SpecialOfferPopup", K::Element, [p](GameObject*) {
    p->coinsSprite = ScreenKit::Ui("icon_coins");
    p->gemsSprite = ScreenKit::Ui("icon_gems");
    p->boostersSprite = ScreenKit::Ui("icon_booster");
    p->magnetsSprite = ScreenKit::Ui("icon_magnet");
    p->doubleCoinsSprite = ScreenKit::Ui("icon_doubleCoins");
  });
  t.Field("SpecialOfferPopupCoinsBuyButton", K::Button, p, &P::coinsBuyButton);
  t.Field("SpecialOfferPopupGemsBuyButton", K::Button, p, &P::gemsBuyButton);
  t.Field("SpecialOfferPopupOwnedIndicator", K::Panel, p, &P::ownedIndicator);
  t.Field("SpecialOfferPopupCoinsPriceText", K::Text, p, &P::coinsPriceText);
  t.Field("SpecialOfferPopupGemsPriceText", K::Text, p, &P::gemsPriceText);
  for (const char* buy : {"SpecialOfferPopupCoinsBuyButton", "SpecialOfferPopupGemsBuyButton"})
    t.Tap(buy, p, &P::BuyPack);
  OnTap(t, "SpecialOfferPopupOkButton", p, [](P& x) { x.Close(); });
}

// Adapts ShopRows to the table-and-popup signature that PopupFile and BuildPopup take. Only the
// pointer is captured, so the managers must still exist when the rows are bound.
std::function<void(ScreenTable&, ::Shop*)> ShopRowsWith(const BootManagers* m) {
  return [m](ScreenTable& t, ::Shop* shop) { ShopRows(t, shop, m); };
}

std::function<void(ScreenTable&, ::Wardrobe*)> WardrobeRowsWith(ShopManager* manager) {
  return [manager](ScreenTable& t, ::Wardrobe* w) { WardrobeRows(t, w, manager); };
}

// Pairs a screen's file name with the names its rows bind, without making a popup: the table gets
// a null T and is only asked for its names. "ShopPopup" gives the entry for ShopPopup.json. Rows
// and closing names come from the same sources as in BuildPopup, so the list follows what the
// build binds.
template <class T>
ScreenFiles::Screen PopupFile(const std::string& name,
                              const std::function<void(ScreenTable&, T*)>& rows) {
  return {name + ".json",
          PopupBuilder::Table<T>(name, nullptr, PopupBuilder::Closable(name), rows).Binds()};
}

// Builds popup `name`, its T constructed from `args` (the managers it works through).
template <class T, class... Args>
T* BuildPopup(GameObject* canvas, const std::string& name,
              const std::function<void(ScreenTable&, T*)>& rows, Args&... args) {
  // `args` are taken by reference, so this step copies no manager. Their order must match the
  // constructor of T.
  return PopupBuilder::Build<T>(canvas, name, PopupBuilder::Closable(name), rows, args...);
}

// The popups are looked up on the tap, so the menu can be bound before they are built; a tap that
// finds none does nothing.
void MenuButtonRows(ScreenTable& t) {
  // Binding also switches the button on, so it shows even where the screen starts it inactive.
  t.With("ShopButton", K::Button, [](GameObject* g) { g->SetActive(true); });
  t.Tap("ShopButton", [] {
    if (::Shop* s = PopupsCanvas::ShopPopup()) s->Show();
  });
  t.With("WardrobeButton", K::Button, [](GameObject* g) { g->SetActive(true); });
  t.Tap("WardrobeButton", [] {
    if (::Wardrobe* w = PopupsCanvas::WardrobePopup()) w->Show();
  });
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Targets and managers are null here, so a new row that dereferences one outside a callback
// would break this path. A popup added to BuildPopups needs an entry here too, or its names go
// unlisted.
const std::vector<ScreenFiles::Screen>& Files() {
  static const std::vector<ScreenFiles::Screen> files = {
      {"OfferTile.json", TileTable(nullptr).Binds()},
      PopupFile<::Shop>("ShopPopup", ShopRowsWith(nullptr)),
      PopupFile<::Wardrobe>("WardrobePopup", WardrobeRowsWith(nullptr)),
      PopupFile<::OfferPopup>("CharacterOfferPopup", OfferRows("CharacterOfferPopup")),
      PopupFile<::OfferPopup>("EnviroOfferPopup", OfferRows("EnviroOfferPopup")),
      PopupFile<CurrencyShop>("CoinsShopPopup",
                              CurrencyShopRows("CoinsShopPopup", true, nullptr, nullptr)),
      PopupFile<CurrencyShop>("GemsShopPopup",
                              CurrencyShopRows("GemsShopPopup", false, nullptr, nullptr)),
      PopupFile<::OfferPackPopup>("OfferPackPopup", PackPopupRows),
      PopupFile<::SpecialOfferPopup>("SpecialOfferPopup", SpecialOfferRows),
  };
  return files;
}

void MenuRows(ScreenTable& t) { MenuButtonRows(t); }

// Both currency shops get the same `wheel` holder, so filling it once later serves both. The
// trailing arguments go to each popup's constructor, and their order differs by type: a currency
// shop takes vault, save and time, while the shop takes shop, save, time and vault.
void BuildPopups(GameObject* canvas, PopupsCanvas* registry, const BootManagers& m,
                 const std::shared_ptr<Ref<SpinWheel>>& wheel) {
  registry->coinsShopPopup = BuildPopup<CurrencyShop>(
      canvas, "CoinsShopPopup", CurrencyShopRows("CoinsShopPopup", true, &m.shop, wheel), m.vault,
      m.save, m.time);
  registry->gemsShopPopup = BuildPopup<CurrencyShop>(
      canvas, "GemsShopPopup", CurrencyShopRows("GemsShopPopup", false, &m.shop, wheel), m.vault,
      m.save, m.time);
  registry->shopPopup =
      BuildPopup<::Shop>(canvas, "ShopPopup", ShopRowsWith(&m), m.shop, m.save, m.time, m.vault);
  registry->wardrobePopup = BuildPopup<::Wardrobe>(
      canvas, "WardrobePopup", WardrobeRowsWith(&m.shop), m.shop, m.save, m.vault);
  registry->characterOfferPopup = BuildPopup<::OfferPopup>(
      canvas, "CharacterOfferPopup", OfferRows("CharacterOfferPopup"), m.shop, m.save);
  registry->enviroOfferPopup = BuildPopup<::OfferPopup>(
      canvas, "EnviroOfferPopup", OfferRows("EnviroOfferPopup"), m.shop, m.save);
  registry->offerPackPopup =
      BuildPopup<::OfferPackPopup>(canvas, "OfferPackPopup", PackPopupRows, m.shop);
  registry->specialOfferPopup =
      BuildPopup<::SpecialOfferPopup>(canvas, "SpecialOfferPopup", SpecialOfferRows, m.shop);
}

}  // namespace EconomyScreens
