/*
 * Drives the economy's popups together over EconomyFixture's catalogue and checks what they show,
 * what they charge and which popup follows. ShopScreensTest builds each popup as a bare frame and
 * enters it in one PopupsCanvas, where the code under test finds the popup to open next. A test
 * fills a tile with Offer::Init, shows or clicks it, and reads its markers, the balances and the
 * popups' state. Opening and closing run over frames, so checks on their end come after Seconds.
 * The purchase fixtures further down also count the storage writes of one purchase.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Managers/TimeManager.h"
#include "UI/Misc/PopupAnimator.h"
#include "UI/Misc/PopupsCanvas.h"
#include "UI/ShopAndWardrobe/CurrencyShop.h"
#include "UI/ShopAndWardrobe/Offers/Offer.h"
#include "UI/ShopAndWardrobe/Offers/OfferPack.h"
#include "UI/ShopAndWardrobe/Offers/OfferPackPopup.h"
#include "UI/ShopAndWardrobe/Offers/OfferPopup.h"
#include "UI/ShopAndWardrobe/Offers/SpecialOfferPopup.h"
#include "UI/ShopAndWardrobe/Shop.h"
#include "UI/ShopAndWardrobe/Wardrobe.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Economy/EconomyFixture.h"
#include "support/FakeHttpTransport.h"

namespace {

using namespace qf;

// The economy's popups in a registry, each a bare frame (dimming background and panel), and
// tiles with every marker as an object of their own.
class ShopScreensTest : public EconomyFixture {
 protected:
  // The way from one popup to another goes through this object, so a fixture that makes a further
  // popup has to enter it here as well, as PackPurchaseTest does with its pack popup.
  PopupsCanvas* registry = nullptr;
  ::Shop* shopScreen = nullptr;
  ::Wardrobe* wardrobe = nullptr;
  OfferPopup* characterOffer = nullptr;
  OfferPopup* enviroOffer = nullptr;
  CurrencyShop* coinsShop = nullptr;
  CurrencyShop* gemsShop = nullptr;
  SpecialOfferPopup* special = nullptr;

  void SetUp() override {
    EconomyFixture::SetUp();
    // The waiting list belongs to PopupUI as a whole and not to this scene. Entries left by an
    // earlier test could come back in this one, so it is emptied before the first popup is made.
    PopupUI::WaitingPopups().clear();
    registry = scene->CreateGameObject("PopupsCanvas")->AddComponent<PopupsCanvas>();
    registry->Awake();
    shopScreen = MakePopup<::Shop>("ShopPopup", nullptr, *shop, *save, *time, *vault);
    wardrobe = MakePopup<::Wardrobe>(
        "WardrobePopup",
        [this](::Wardrobe& w, GameObject& root) {
          w.skinOffersParent = root.CreateChild("Skins");
          w.environmentOffersParent = root.CreateChild("Environments");
          // One template serves both lists, as an element learns its packet from Init and holds
          // nothing particular to skins or environments.
          w.skinOfferElement = w.environmentOfferElement =
              Prefab("Element", [this](GameObject& g) { MarkedTile(g); });
        },
        *shop, *save, *vault);
    characterOffer = MakePopup<OfferPopup>(
        "CharacterOfferPopup",
        [](OfferPopup& p, GameObject& root) {
          // The test of the buy buttons reads these two. The environment popup below is made
          // without them, so showing it has to work with the button fields unset.
          p.coinsBuyButton = root.CreateChild("CoinsBuy");
          p.gemsBuyButton = root.CreateChild("GemsBuy");
        },
        *shop, *save);
    enviroOffer = MakePopup<OfferPopup>("EnviroOfferPopup", nullptr, *shop, *save);
    coinsShop = MakePopup<CurrencyShop>("CoinsShopPopup", nullptr, *vault, *save, *time);
    gemsShop = MakePopup<CurrencyShop>("GemsShopPopup", nullptr, *vault, *save, *time);
    special = MakePopup<SpecialOfferPopup>("SpecialOfferPopup", nullptr, *shop);
    registry->shopPopup = shopScreen;
    registry->wardrobePopup = wardrobe;
    registry->characterOfferPopup = characterOffer;
    registry->enviroOfferPopup = enviroOffer;
    registry->coinsShopPopup = coinsShop;
    registry->gemsShopPopup = gemsShop;
    registry->specialOfferPopup = special;
    // Own sets bits with an "or", so a record that has packet 0 already stays as it is. The
    // expected wardrobe lists count on both kinds having it.
    Own(PacketType::player, {0});
    Own(PacketType::environment, {0});
  }
  void TearDown() override {
    // The waiting list and the main tween manager both outlive the fixture; a tween left running
    // could go on working on popups whose scene is gone.
    PopupUI::WaitingPopups().clear();
    TweenManager::Main().KillAll();
  }

  // A popup made with `managers`, as its builder makes it.
  template <class T, class... Managers>
  T* MakePopup(const std::string& name, std::function<void(T&, GameObject&)> fill = nullptr,
               Managers&... managers) {
    // Builds the popup in the order it needs: an inactive background and panel (the closed state),
    // the component, its two frame fields, then whatever `fill` adds, and Awake last. A field that
    // Awake reads must be set in `fill`; one set after MakePopup returns comes too late for it.
    GameObject* root = scene->CreateGameObject(name);
    GameObject* bg = root->CreateChild("Background");
    bg->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
    bg->SetActive(false);
    GameObject* panel = root->CreateChild("Panel");
    panel->AddComponent<PopupAnimator>();
    panel->SetActive(false);
    // The managers are passed on as references in the order the caller lists them, which must be
    // the order T's constructor takes.
    T* p = root->AddComponent<T>(managers...);
    p->background = bg;
    p->popup = panel;
    if (fill) fill(*p, *root);
    p->Awake();  // the object was live before the fields were set: take the creation step again
    return p;
  }

  // A tile whose markers are child objects named after their fields.
  Offer* MarkedTile(GameObject& g, bool withBackgrounds = true) {
    // No marker is switched on or off here. That is the work of Init and the calls after it, so
    // Markers should be read only once the tile has been given a state. With `withBackgrounds`
    // false both background fields stay unset.
    Offer* o = g.AddComponent<Offer>(*shop);
    o->image = g.CreateChild("Image")->AddComponent<Image>();
    o->coinsPriceText = g.CreateChild("CoinsPrice")->AddComponent<Text>();
    o->gemsPriceText = g.CreateChild("GemsPrice")->AddComponent<Text>();
    o->coinsBuyIndicator = g.CreateChild("CoinsTag");
    o->gemsBuyIndicator = g.CreateChild("GemsTag");
    o->ownedIndicator = g.CreateChild("Owned");
    o->activeIndicator = g.CreateChild("Worn");
    o->noConnectionIndicator = g.CreateChild("NoConnection");
    o->freeIndicator = g.CreateChild("Free");
    if (withBackgrounds) {
      o->notOwnedBackground = g.CreateChild("NotOwnedBackground");
      o->ownedBackground = g.CreateChild("OwnedBackground");
    }
    return o;
  }
  Offer* Tile(const std::string& name = "Tile") {
    return MarkedTile(*scene->CreateGameObject(name));
  }

  // What a tile shows, as one word per visible marker.
  static std::string Markers(const Offer* o) {
    // The words come in the fixed order of the calls below, parted by a blank: a tile with two
    // tags up would read "coins gems". Comparing with a single word therefore also proves that the
    // other markers are hidden. A marker field that is unset is passed over.
    std::string s;
    auto add = [&s](const Ref<GameObject>& g, const char* word) {
      if (g && g->ActiveSelf()) s += std::string(s.empty() ? "" : " ") + word;
    };
    add(o->coinsBuyIndicator, "coins");
    add(o->gemsBuyIndicator, "gems");
    add(o->ownedIndicator, "owned");
    add(o->activeIndicator, "worn");
    add(o->noConnectionIndicator, "offline");
    add(o->freeIndicator, "free");
    return s;
  }
  std::vector<int> Ids(const std::vector<Ref<Offer>>& offers) const {
    std::vector<int> ids;
    // A destroyed or unset element gives -1, so a hole in the list shows as a failed comparison
    // and not as a crash.
    for (const Ref<Offer>& o : offers) ids.push_back(o ? o->GetId() : -1);
    return ids;
  }
  // Counts 60 frames to a second and rounds to the nearest whole frame: 0.2 s is 12 frames and 0.4
  // s is 24, even if the float product falls a little short.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.f + 0.5f)); }
};

// --- the tile ---

struct TileCase {
  const char* name;
  int skin;  // 1 coins, 4 gems
  // Run on a fresh tile with the packet of `skin`; a case may ignore the packet.
  std::function<void(Offer*, Packet*)> steps;
  // The exact text Markers must return, so it also states what has to be hidden.
  const char* markers;
};

class TileTest : public ShopScreensTest, public testing::WithParamInterface<TileCase> {};

TEST_P(TileTest, ShowsOnlyThePriceTagOfItsOwnCurrency) {
  const TileCase& c = GetParam();
  Offer* o = Tile();
  c.steps(o, Skin(c.skin).get());
  EXPECT_EQ(Markers(o), c.markers);
}

INSTANTIATE_TEST_SUITE_P(
    States, TileTest,
    testing::Values(TileCase{"coin_skin_for_sale", 1,
                             [](Offer* o, Packet* p) { o->Init(false, true, p, nullptr); },
                             "coins"},
                    TileCase{"gem_skin_for_sale", 4,
                             [](Offer* o, Packet* p) { o->Init(false, true, p, nullptr); }, "gems"},
                    TileCase{"gem_skin_not_worn", 4,
                             [](Offer* o, Packet* p) {
                               o->Init(false, true, p, nullptr);
                               // Taking off a packet that was not worn makes the tile choose its
                               // markers again; a gem skin must come back with the gems tag alone,
                               // without the coins tag beside it.
                               o->SetActive(false);
                             },
                             "gems"},
                    TileCase{"gem_skin_bought", 4,
                             [](Offer* o, Packet* p) {
                               o->Init(false, true, p, nullptr);
                               // Buy changes the tile itself: the price tag gives way to the owned
                               // marker without another Init.
                               o->Buy(false);
                             },
                             "owned"},
                    TileCase{"gem_skin_worn_then_taken_off", 4,
                             [](Offer* o, Packet* p) {
                               o->Init(true, true, p, nullptr);
                               o->SetActive(true);
                               // Worn takes the place of owned, and taking the skin off brings
                               // owned back. The price tag must stay hidden, because the tile was
                               // set up as owned.
                               o->SetActive(false);
                             },
                             "owned"},
                    TileCase{"owned_tile_reused_for_a_gem_skin_for_sale", 4,
                             [](Offer* o, Packet*) {
                               // The packet is null here, so this tile has no currency to look up.
                               // An owned tile must still take the worn marker in that state.
                               o->Init(true, true, nullptr, nullptr);
                               o->SetActive(true);
                             },
                             "worn"},
                    TileCase{"offline_gem_tile", 4,
                             [](Offer* o, Packet* p) {
                               o->Init(false, false, p, nullptr);
                               // Init has just put up the gems tag; the offline state has to hide
                               // it, or the tile would show a price beside the offline marker.
                               o->InitNoConnection();
                             },
                             "offline"}),
    [](const auto& info) { return std::string(info.param.name); });

// A free packet (the random look) shows what it does in place of a price of 0, in every state a
// priced tile would show its price tag, and gives way to the owned and offline markers.
TEST_F(ShopScreensTest, AFreeTileShowsWhatItDoesInPlaceOfAPrice) {
  // A copy, so that a price of 0 leaves the catalogue's skin 1 at 100 coins for the last step of
  // the test. It also has to live as long as the tile uses it, since Init gets a raw pointer.
  auto random = std::make_shared<Packet>(*Skin(1));
  random->price = 0;
  Offer* o = Tile();
  o->Init(false, true, random.get(), nullptr);
  EXPECT_EQ(Markers(o), "free");
  o->SetActive(false);
  EXPECT_EQ(Markers(o), "free");
  o->Buy(false);
  EXPECT_EQ(Markers(o), "owned");
  // A new Init with the owned flag off clears the owned marker that Buy left, so the offline
  // marker can stand alone.
  o->Init(false, false, random.get(), nullptr);
  o->InitNoConnection();
  EXPECT_EQ(Markers(o), "offline");
  o->Init(false, true, Skin(1).get(), nullptr);
  EXPECT_EQ(Markers(o), "coins") << "a reused tile shows a priced packet's tag again";
}

TEST_F(ShopScreensTest, AReusedTileStartsClean) {
  Offer* o = Tile();
  o->Init(true, true, Skin(1).get(), nullptr);
  o->SetActive(true);
  // The second Init gets a tile still marked as worn and priced for skin 1. It must drop the worn
  // marker, swap the coins tag for the gems tag and write 40 as the price.
  o->Init(false, true, Skin(4).get(), nullptr);
  EXPECT_EQ(Markers(o), "gems");
  EXPECT_EQ(o->gemsPriceText->GetText(), "40");
  EXPECT_TRUE(o->notOwnedBackground->ActiveSelf());
  EXPECT_FALSE(o->ownedBackground->ActiveSelf());
}

TEST_F(ShopScreensTest, ATileWithOneBackgroundKeepsIt) {
  // With a single background there is no partner to swap it for. If the owned state hid it all the
  // same, a bought tile would be left with no background at all.
  Offer* o = MarkedTile(*scene->CreateGameObject("Tile"), false);
  o->notOwnedBackground = scene->CreateGameObject("OnlyBackground");
  o->Init(false, false, Skin(2).get(), nullptr);  // limited
  EXPECT_TRUE(o->notOwnedBackground->ActiveSelf());
  o->Buy(false);
  EXPECT_TRUE(o->notOwnedBackground->ActiveSelf());
}

// --- the wardrobe ---

TEST_F(ShopScreensTest, WardrobeListsTheRandomPacketThenOwnedThenForSaleWithoutUnownedLimited) {
  // The order of these ids has no effect, as they become bits; the order of the list comes from
  // the catalogue's sorting.
  Own(PacketType::player, {5, 0, 4});
  // The container starts empty: the owned random skin needs a first element made for it.
  std::vector<Ref<Offer>> list = wardrobe->GenerateWardrobe(
      {shop->allSkinPackets.begin(), shop->allSkinPackets.end()}, shop->randomSkinPacket.get());
  // Skin 5 leads as the owned random packet, 0 and 4 follow as owned by priority (0, 40), then 1
  // and 3 for sale (10, 30). Skin 2 is limited and not owned, so it is left out.
  EXPECT_EQ(Ids(list), (std::vector<int>{5, 0, 4, 1, 3}));
  std::vector<std::string> shown;
  for (const Ref<Offer>& o : list) shown.push_back(Markers(o.Get()));
  EXPECT_EQ(shown, (std::vector<std::string>{"owned", "owned", "owned", "coins", "coins"}));
}

TEST_F(ShopScreensTest, WardrobeReusesItsElementsAndDestroysTheSurplus) {
  // Skin 2 is limited but owned here, so it gets an element too and the first list has six.
  Own(PacketType::player, {0, 1, 2, 3, 4, 5});
  auto skins = std::vector<std::shared_ptr<Packet>>(shop->allSkinPackets.begin(),
                                                    shop->allSkinPackets.end());
  std::vector<Ref<Offer>> first = wardrobe->GenerateWardrobe(skins, shop->randomSkinPacket.get());
  ASSERT_EQ(first.size(), 6u);
  save->state.skinsOwned = 0b000011;  // a cloud save adopted: only skins 0 and 1
  std::vector<Ref<Offer>> second = wardrobe->GenerateWardrobe(skins, shop->randomSkinPacket.get());
  // Without ownership skin 2 drops out again, which makes five, and the random skin moves from the
  // front to the head of those for sale, behind the owned 0 and 1.
  EXPECT_EQ(Ids(second), (std::vector<int>{0, 1, 5, 3, 4}));
  // Elements are reused by position and not by packet: the first one, which showed the random
  // skin, now shows skin 0. So anything a tile keeps from its former packet has to be reset by
  // Init.
  for (size_t i = 0; i < second.size(); ++i) EXPECT_EQ(second[i].Get(), first[i].Get()) << i;
  // Destroying the surplus sixth element need not take effect within the call that asks for it, so
  // a frame runs before the check.
  engine.RunFrames(1);
  EXPECT_FALSE(first[5]);
  EXPECT_EQ(wardrobe->skinOffersParent->Children().size(), 5u);
}

TEST_F(ShopScreensTest, ShowingTheWardrobeMarksTheWornPackets) {
  Own(PacketType::player, {1});
  save->SetActiveSkin(PacketType::player, 1);
  wardrobe->Show();
  // Show puts its lists into the shop manager, where SetActiveOffer looks for the element to mark.
  // Skin 0 is owned from SetUp and skin 1 from this test; the rest follow by priority, the random
  // skin first with -10.
  ASSERT_EQ(Ids(shop->wardrobeSkinOffers), (std::vector<int>{0, 1, 5, 3, 4}));
  EXPECT_EQ(Markers(shop->wardrobeSkinOffers[0].Get()), "owned");
  EXPECT_EQ(Markers(shop->wardrobeSkinOffers[1].Get()), "worn");
  EXPECT_EQ(Markers(shop->wardrobeSkinOffers[4].Get()), "gems");
  // Environment 0 is owned; the others are for sale with priorities -10, 10 and 20, which puts the
  // random environment 3 before 1 and 2.
  EXPECT_EQ(Ids(shop->wardrobeEnvironmentOffers), (std::vector<int>{0, 3, 1, 2}));
}

// --- the offer popup ---

TEST_F(ShopScreensTest, OfferPopupShowsOnlyTheBuyButtonOfThePacketsCurrency) {
  Offer* gem = Tile();
  gem->Init(false, true, Skin(4).get(), nullptr);
  Offer* coin = Tile();
  coin->Init(false, true, Skin(1).get(), nullptr);
  characterOffer->Show(gem);
  EXPECT_FALSE(characterOffer->coinsBuyButton->ActiveSelf());
  EXPECT_TRUE(characterOffer->gemsBuyButton->ActiveSelf());
  // The popup is still up for the gem skin. Each Show must set both buttons, not merely turn on
  // the right one, or the gems button would remain from the tile before.
  characterOffer->Show(coin);
  EXPECT_TRUE(characterOffer->coinsBuyButton->ActiveSelf());
  EXPECT_FALSE(characterOffer->gemsBuyButton->ActiveSelf());
}

TEST_F(ShopScreensTest, BuyingAShopTileChargesOnceEndsInTheWardrobeAndWearsIt) {
  // Enough for two purchases at 100 coins, so a double charge would show as 50 left in place of
  // 150.
  save->state.coins = 250;
  shopScreen->Open();
  Offer* slot = Tile("ShopSlot");
  slot->Init(false, false, Skin(1).get(), nullptr);
  // The shop steps aside in the way that lets it come back later. The purchase ends in the
  // wardrobe, so it also has to cancel that return, which is why the waiting list must be empty
  // below.
  shopScreen->CloseTemporarily();
  characterOffer->Show(slot);
  characterOffer->BuyOffer();
  characterOffer->BuyOffer();  // the second tap of a double tap, while the popup closes
  EXPECT_EQ(save->state.coins, 150);
  EXPECT_TRUE(save->IsSkinOwned(PacketType::player, 1));
  EXPECT_EQ(save->GetActiveSkin(PacketType::player), 1);
  // The wardrobe counts as showing as soon as the tap returns; the popups that close are checked
  // after a second, when their animations have ended.
  EXPECT_TRUE(wardrobe->IsShowing());
  EXPECT_TRUE(PopupUI::WaitingPopups().empty());
  Seconds(1.f);
  EXPECT_FALSE(characterOffer->IsOpened());
  EXPECT_FALSE(shopScreen->IsOpened());
  // Closing the last popup is the moment at which a waiting one would come back, so a shop entry
  // left in the list would show up here.
  wardrobe->Close();
  Seconds(1.f);
  EXPECT_FALSE(shopScreen->IsOpened());  // nothing comes back
}

TEST_F(ShopScreensTest, TooFewGemsStepAsideForTheGemsShopAndComeBack) {
  save->state.gems = 5;
  wardrobe->Show();
  // With only skin 0 owned, the skins for sale end the list by priority, and the last of them is
  // skin 4 at 40 gems.
  Offer* tile = shop->wardrobeSkinOffers.back().Get();
  ASSERT_EQ(tile->GetId(), 4);
  tile->OnClick();  // a not-owned tile opens its offer
  EXPECT_TRUE(characterOffer->IsShowing());
  characterOffer->BuyOffer();
  EXPECT_EQ(save->state.gems, 5);
  // 5 gems against 40: nothing is taken, and the shop that opens is that of the missing currency,
  // not the coins shop.
  EXPECT_TRUE(gemsShop->IsShowing());
  EXPECT_FALSE(coinsShop->IsOpened());
  Seconds(1.f);
  gemsShop->Close();
  // No frame runs between Close and this check, so the offer may count as showing or as opened;
  // either means that it has come back.
  EXPECT_TRUE(characterOffer->IsShowing() || characterOffer->IsOpened());
}

// The coins shop's wheel row: its button only while today's spin is free, "again tomorrow" once
// the day is used, nothing while the date is unknown; it follows the day while the shop is up.
TEST_F(ShopScreensTest, TheWheelRowOffersItsButtonOnlyWhileTodaysSpinIsFree) {
  GameObject* row = coinsShop->gameObject()->CreateChild("WheelRow");
  // Both objects are attached before Show, the first call to decide what the row displays.
  coinsShop->wheelButton = row->CreateChild("WheelButton");
  coinsShop->wheelUsedText = row->CreateChild("WheelUsedText");
  auto shown = [&] {
    return std::pair{coinsShop->wheelButton->ActiveSelf(), coinsShop->wheelUsedText->ActiveSelf()};
  };
  coinsShop->Show();
  EXPECT_EQ(shown(), std::pair(false, false)) << "date unknown";
  time->loadedDateTime = Day(2027, 3, 10, 12);
  // The loaded date and the moment of loading belong together: the pair makes the clock read noon
  // from now on. Noon also keeps the test's few seconds well away from a change of day.
  time->realTimeFromStartupToLoad = static_cast<float>(Time::RealtimeSinceStartup());
  // The coins shop is not shown again here or below; it has to notice the new date, and then the
  // claim, while it is up.
  Seconds(1.f);
  EXPECT_EQ(shown(), std::pair(true, false)) << "today's spin is free";
  // Claimed with the clock's own day number, so the stored day and the one the shop compares it
  // with are the same.
  save->SetDailyRewardClaimDay(time->GetCurrentYearDay());
  Seconds(1.f);
  EXPECT_EQ(shown(), std::pair(false, true)) << "today's spin is used";
}

// --- the shop ---

TEST_F(ShopScreensTest, LimitedOffersFillSkinSlotsThenEnvironmentSlotsAndHideTheRest) {
  // Two skin slots and three environment slots, fewer skin slots than the three skins laid out
  // below, which forces one skin over into the environment slots.
  for (int i = 0; i < 2; ++i) shopScreen->limitedPlayerOffers.push_back(Ref<Offer>(Tile()));
  for (int i = 0; i < 3; ++i) shopScreen->limitedEnviroOffers.push_back(Ref<Offer>(Tile()));
  Own(PacketType::environment, {1});  // environment 1, not skin 1
  // Skins 1 and 3 take the two skin slots and environment 1 the first environment slot. Skin 4
  // finds no skin slot left and takes the next environment slot, which leaves the third for
  // environment 2.
  shopScreen->LayOutOffers({Skin(1), Environment(1), Skin(3), Skin(4), Environment(2)});
  EXPECT_EQ(Ids(shopScreen->limitedPlayerOffers), (std::vector<int>{1, 3}));
  EXPECT_EQ(Ids(shopScreen->limitedEnviroOffers), (std::vector<int>{1, 4, 2}));
  // Skin 1 and environment 1 share an id but not an owner bit: one must show its price and the
  // other the owned marker.
  EXPECT_EQ(Markers(shopScreen->limitedPlayerOffers[0].Get()), "coins");
  EXPECT_EQ(Markers(shopScreen->limitedEnviroOffers[0].Get()), "owned");
  // A skin in an environment slot keeps its own type, so a click or purchase still treats it as a
  // skin.
  EXPECT_EQ(shopScreen->limitedEnviroOffers[1]->GetOfferType(), int(PacketType::player));

  // A shorter list on the same slots: skin 4 now fits the first skin slot, and every slot the
  // former list filled beyond that has to be hidden.
  shopScreen->LayOutOffers({Skin(4)});
  EXPECT_TRUE(shopScreen->limitedPlayerOffers[0]->gameObject()->ActiveSelf());
  EXPECT_FALSE(shopScreen->limitedPlayerOffers[1]->gameObject()->ActiveSelf());
  for (const Ref<Offer>& o : shopScreen->limitedEnviroOffers)
    EXPECT_FALSE(o->gameObject()->ActiveSelf());
}

TEST_F(ShopScreensTest, ASessionEffectWithTooFewCoinsOpensTheCoinsShop) {
  // 150 coins lie between the two prices: too few for the magnet, enough for the booster at 100.
  save->state.coins = 150;
  shopScreen->Show();
  shopScreen->BuyMagnet();
  EXPECT_EQ(save->state.coins, 150);
  EXPECT_EQ(vault->GetSessionEffectCount(SessionEffect::Magnet), 0);
  EXPECT_TRUE(coinsShop->IsShowing());
  // The refused magnet must not block the next purchase, even with the coins shop up: 150 - 100
  // leaves 50.
  shopScreen->BuyBooster();
  EXPECT_EQ(save->state.coins, 50);
  EXPECT_EQ(vault->GetSessionEffectCount(SessionEffect::Booster), 1);
}

// A daily offer the player cannot pay opens the shop of the missing currency through the shop
// screen, from the menu (shop closed) or from wherever; closing that currency shop brings the shop
// screen back only when it was up before.
struct DailyOfferShortCase {
  const char* name;
  bool gems;
  bool shopOpenBefore;
};

class DailyOfferShortTest : public ShopScreensTest,
                            public testing::WithParamInterface<DailyOfferShortCase> {};

TEST_P(DailyOfferShortTest, OpensTheMissingCurrencysShopAndComesBackOnlyToAnOpenShop) {
  const DailyOfferShortCase& c = GetParam();
  // One short of each price used below, 300 coins or 3 gems, so either currency is refused at its
  // edge.
  save->state.coins = 299;
  save->state.gems = 2;
  if (c.shopOpenBefore) {
    shopScreen->Show();
    // Lets the shop finish opening, so that the refusal meets a settled screen and not one in the
    // middle of its animation.
    Seconds(1.f);
  }
  // Three magnets, for 3 gems or 300 coins depending on the case.
  const DailyOfferOption offer{RewardType::magnet, 3, c.gems ? 3 : 300, c.gems, 30};
  EXPECT_FALSE(shop->BuyDailyOffer(offer));
  EXPECT_EQ(save->state.coins, 299);
  EXPECT_EQ(save->state.gems, 2);
  CurrencyShop* opened = c.gems ? gemsShop : coinsShop;
  CurrencyShop* other = c.gems ? coinsShop : gemsShop;
  EXPECT_TRUE(opened->IsShowing());
  EXPECT_FALSE(other->IsOpened());
  Seconds(1.f);
  // Down in both situations: it was never opened, or it has stepped aside for the currency shop.
  EXPECT_FALSE(shopScreen->IsShowing());
  opened->Close();
  Seconds(1.f);
  // The shop screen helps to open the currency shop even when it was closed itself; in that case
  // it must not appear afterwards.
  EXPECT_EQ(shopScreen->IsShowing(), c.shopOpenBefore);
  EXPECT_FALSE(opened->IsOpened());
}

// The shop is made with the vault it pays through, so a covered price is always taken there:
// no "too poor" answer and no currency shop for want of a vault.
static_assert(!std::is_default_constructible_v<ShopManager>);

TEST_F(ShopScreensTest, ACoveredDailyOfferIsPaidThroughTheShopsVaultAndOpensNoShop) {
  // Exactly the two prices paid below, so both balances must end at 0 and an off-by-one in the
  // comparison would refuse one of them.
  save->state.coins = 300;
  save->state.gems = 3;
  std::vector<int> coinsTold;
  vault->OnCoinsUpdate.Add([&coinsTold](int c) { coinsTold.push_back(c); });
  EXPECT_TRUE(shop->BuyDailyOffer(DailyOfferOption{RewardType::magnet, 3, 300, false, 30}));
  EXPECT_TRUE(shop->BuyDailyOffer(DailyOfferOption{RewardType::magnet, 3, 3, true, 30}));
  EXPECT_EQ(save->state.coins, 0);
  EXPECT_EQ(save->state.gems, 0);
  // One message with the new balance, 300 - 300 = 0. It shows that the coin price went through the
  // vault, and that the gem purchase told the coin listeners nothing.
  EXPECT_EQ(coinsTold, std::vector<int>{0});
  EXPECT_FALSE(coinsShop->IsOpened() || coinsShop->IsShowing());
  EXPECT_FALSE(gemsShop->IsOpened() || gemsShop->IsShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyOfferShortTest,
    testing::Values(DailyOfferShortCase{"coins_from_the_menu", false, false},
                    DailyOfferShortCase{"gems_from_the_menu", true, false},
                    DailyOfferShortCase{"coins_from_the_open_shop", false, true}),
    [](const testing::TestParamInfo<DailyOfferShortCase>& i) { return std::string(i.param.name); });

TEST_F(ShopScreensTest, TheShopTileOfAnOwnedSkinLeadsToTheWardrobeOnItsTab) {
  // The two scroll views are the wardrobe's tabs. They are set here because SetUp makes the
  // wardrobe without them.
  wardrobe->charactersScrollView =
      scene->CreateGameObject("Characters")->AddComponent<ScrollRect>();
  wardrobe->environmentsScrollView =
      scene->CreateGameObject("Environments")->AddComponent<ScrollRect>();
  Offer* tile = Tile();
  shopScreen->Show();
  Own(PacketType::environment, {2});
  tile->Init(true, false, Environment(2).get(), nullptr);
  // A click on an owned tile goes to the wardrobe where an unowned one would open its offer. The
  // packet's type chooses the tab, so the environments must be up and the characters hidden.
  tile->OnClick();
  EXPECT_TRUE(wardrobe->IsShowing());
  EXPECT_FALSE(wardrobe->charactersScrollView->gameObject()->ActiveSelf());
  EXPECT_TRUE(wardrobe->environmentsScrollView->gameObject()->ActiveSelf());
  Seconds(1.f);
  EXPECT_FALSE(shopScreen->IsOpened());
}

TEST_F(ShopScreensTest, PackTileShowsOwnedOnlyWhenEveryPacketIsOwned) {
  OfferPack* tile = scene->CreateGameObject("Pack")->AddComponent<OfferPack>(*save);
  tile->boughtButton = scene->CreateGameObject("Bought");
  // Environment 0 is owned from SetUp, so the first pack is complete, while the second lacks
  // environment 2.
  Own(PacketType::player, {1});
  auto owned = MakePack({Skin(1), Environment(0)});
  auto half = MakePack({Skin(1), Environment(2)});
  tile->Init(owned.get(), nullptr);
  EXPECT_TRUE(tile->boughtButton->ActiveSelf());
  // The same tile again: the button shown for the complete pack has to be hidden, not left as it
  // was.
  tile->Init(half.get(), nullptr);
  EXPECT_FALSE(tile->boughtButton->ActiveSelf());
}

TEST_F(ShopScreensTest, PackTileNamesFollowTheLanguage) {
  OfferPack* tile = scene->CreateGameObject("Pack")->AddComponent<OfferPack>(*save);
  tile->nameText = scene->CreateGameObject("Name")->AddComponent<Text>();
  // The chosen locale is shared by the whole program, so it is put back at the end. A failed
  // EXPECT does not leave the test early, so the last line is reached all the same.
  const int before = LocalizationSettings::SelectedLocaleIndex();
  LocalizationSettings::SetSelectedLocale(1);
  tile->InitNoConnection();
  EXPECT_EQ(tile->nameText->GetText(), "Unavailable");
  // No Init follows the change. The text already on the tile has to follow the language by itself,
  // from a key and not from a string fixed when it was set.
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(tile->nameText->GetText(), "Niedostępny");
  auto pack = MakePack({Skin(1)});
  // The name is a table and a key, so the tile can look up "Pakiet dnia" in locale 0 and "Featured
  // pack" in locale 1.
  pack->packName = {"Shop", "featuredPack", {}};
  tile->Init(pack.get(), nullptr);
  EXPECT_EQ(tile->nameText->GetText(), "Pakiet dnia");
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(tile->nameText->GetText(), "Featured pack");
  LocalizationSettings::SetSelectedLocale(before);
}

// A clock of three sites on a fake transport.
class OfflineShopScreensTest : public ShopScreensTest {
 protected:
  // The clock gets a pointer to this transport, but members of this class are destroyed before
  // those of its base classes, so the clock could outlive it. The test therefore turns the clock
  // off before it ends.
  qftest::FakeHttpTransport http;
  // Called from EconomyFixture::SetUp, when the whole fixture has been constructed; a call from a
  // base constructor would not reach this override, and `http` would not exist yet.
  TimeManager* MakeTime(GameObject& object) override {
    return object.AddComponent<TimeManager>(
        std::vector<std::string>{"https://a.test/", "https://b.test/", "https://c.test/"},
        qf::HttpOptions{}, &http);
  }
};

// Every site refuses at once: the open shop leaves the asking to the clock's own retries.
TEST_F(OfflineShopScreensTest, TheOpenShopAsksNoMoreThanTheClocksOwnRetries) {
  GameObject* clock = time->gameObject();
  shopScreen->Show();
  Seconds(10);
  // Each pass asks all three sites, as each refuses: 4 passes x 3 = 12. A shop screen that asked
  // by itself while waiting would push the count above that.
  EXPECT_EQ(http.Count(), 12) << "passes at about 0, 1, 3 and 7 s";
  EXPECT_FALSE(shopScreen->connected);
  http.answer = [](const std::string&) {
    return qftest::FakeHttpTransport::Dated("Mon, 05 Jan 2026 12:00:00 GMT");
  };
  // The waits between passes double (1, 2, 4 s), so the next pass falls at about 15 s, inside
  // these six seconds. Its first site answers, which ends the pass after one request: 12 + 1 = 13.
  Seconds(6);
  EXPECT_EQ(http.Count(), 13);
  EXPECT_TRUE(shopScreen->connected);
  clock->SetActive(false);  // nothing asks `http` after this test
}

// --- the special offer ---

TEST_F(ShopScreensTest, NothingToOfferRunsTheContinuationAtOnce) {
  int closed = 0;
  // The fixture lists no special packs, so there is nothing to draw. The continuation must still
  // run, before Show returns, or whatever waits for the offer to end would wait for good.
  special->Show([&closed] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(special->IsOpened());
}

TEST_F(ShopScreensTest, TheContinuationRunsOnceAfterTheOfferHasClosed) {
  // A single pack whose lead packet, skin 3, is not owned, so the draw has one possible result.
  shop->specialOfferPacks = {MakePack({Skin(3)})};
  int closed = 0;
  special->Show([&closed] { ++closed; });
  EXPECT_TRUE(special->IsShowing());
  Seconds(2.f);
  EXPECT_EQ(closed, 0);
  special->Close();
  // A second Close during the closing animation must not run the continuation again; the last
  // check gives a repeat a further second to appear.
  special->Close();
  // At 0.2 s the offer is still closing and at 0.6 s it has closed. Both waits depend on the
  // length of the closing animation and need a new look if that changes.
  Seconds(0.2f);
  EXPECT_EQ(closed, 0);
  Seconds(0.4f);
  EXPECT_EQ(closed, 1);
  Seconds(1.f);
  EXPECT_EQ(closed, 1);
}

}  // namespace

namespace {

// Each purchase is one change of the record: the price, what it bought and what is worn after it
// are encoded, stored and uploaded once, and on disk when the tap returns.
enum class Purchase { skinForCoins, skinForGems, environment, sessionEffect };
struct PurchaseCase {
  const char* name;
  Purchase purchase;
  // Reads the record after the purchase and tells whether what was bought, and its price, are both
  // in it.
  std::function<bool(const SaveManager&)> bought;
};

class PurchaseWriteTest : public ShopScreensTest, public testing::WithParamInterface<PurchaseCase> {
 protected:
  // Takes the player's path of showing a tile's offer and then tapping buy, so the writes counted
  // include those for wearing the packet and for the popups that follow.
  void Buy(OfferPopup* popup, Packet* packet) {
    Offer* slot = Tile("ShopSlot");
    slot->Init(false, false, packet, nullptr);
    popup->Show(slot);
    popup->BuyOffer();
  }
  void Buy(Purchase purchase) {
    switch (purchase) {
      case Purchase::skinForCoins:
        return Buy(characterOffer, Skin(1).get());
      case Purchase::skinForGems:
        return Buy(characterOffer, Skin(4).get());
      case Purchase::environment:
        return Buy(enviroOffer, Environment(1).get());
      // A session effect has no offer popup; it is bought on the shop screen itself, which has to
      // be up first.
      case Purchase::sessionEffect:
        shopScreen->Show();
        return shopScreen->BuyMagnet();
    }
  }
};

TEST_P(PurchaseWriteTest, IsOneEncodeOneStoreWriteAndOneUpload) {
  save->state.coins = 1000;
  save->state.gems = 100;
  SaveManager::StorageCounts counts;
  // The two measures are nested so that they cover the same single purchase: `counts` tells how
  // many writes it took and `w` where they went. The balances are set before, outside both.
  const Writes w =
      Observe([&] { counts = CountStorage(*save, [&] { Buy(GetParam().purchase); }); });
  EXPECT_TRUE(GetParam().bought(*save));
  EXPECT_EQ(counts, OneSaveUploadedAndFlushed);
  EXPECT_EQ(w, LocalCloudFlush) << "the stored text is the record after the whole purchase";
}

// The packet checks take ownership, the worn packet and the balance together, as one write must
// hold all three: 1000 - 100 = 900 coins, 100 - 40 = 60 gems, 1000 - 500 = 500 coins. A magnet is
// not worn, so its count and price are enough.
INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseWriteTest,
    testing::Values(PurchaseCase{"skin_for_coins", Purchase::skinForCoins,
                                 [](const SaveManager& s) {
                                   return s.IsSkinOwned(PacketType::player, 1) &&
                                          s.GetActiveSkin(PacketType::player) == 1 &&
                                          s.state.coins == 900;
                                 }},
                    PurchaseCase{"skin_for_gems", Purchase::skinForGems,
                                 [](const SaveManager& s) {
                                   return s.IsSkinOwned(PacketType::player, 4) &&
                                          s.GetActiveSkin(PacketType::player) == 4 &&
                                          s.state.gems == 60;
                                 }},
                    PurchaseCase{"environment", Purchase::environment,
                                 [](const SaveManager& s) {
                                   return s.IsSkinOwned(PacketType::environment, 1) &&
                                          s.GetActiveSkin(PacketType::environment) == 1 &&
                                          s.state.coins == 500;
                                 }},
                    PurchaseCase{"session_effect_in_the_shop", Purchase::sessionEffect,
                                 [](const SaveManager& s) {
                                   return s.GetSessionEffect(SessionEffect::Magnet) == 1 &&
                                          s.state.coins == 1000 - ShopManager::MagnetPrice;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Buying a whole pack, from the shop's featured-pack popup or from the special offer after a run:
// the price, every packet and both bonuses in one change of the record, paid once whatever the
// taps, owned afterwards; too little money steps aside for the currency shop and loses nothing.
enum class PackScreen { featured, special };
struct PackCase {
  const char* name;
  PackScreen screen;
  Currency currency;
};

// Runs the same steps on two popups that sell packs. The helpers choose the popup, its button and
// its marker from the test's parameter, so the test bodies differ by screen only where the screens
// behave differently.
class PackPurchaseTest : public ShopScreensTest, public testing::WithParamInterface<PackCase> {
 protected:
  OfferPackPopup* packPopup = nullptr;
  OfferPack* tile = nullptr;
  std::shared_ptr<Pack> pack;
  int closed = 0;  // the special offer's continuation

  void SetUp() override {
    ShopScreensTest::SetUp();
    packPopup = MakePopup<OfferPackPopup>(
        "OfferPackPopup",
        [](OfferPackPopup& p, GameObject& root) {
          p.coinsBuyButton = root.CreateChild("CoinsBuy");
          p.gemsBuyButton = root.CreateChild("GemsBuy");
          p.ownedIndicator = root.CreateChild("Owned");
          p.coinsPriceText = root.CreateChild("CoinsPrice")->AddComponent<Text>();
          p.gemsPriceText = root.CreateChild("GemsPrice")->AddComponent<Text>();
        },
        *shop);
    // The base fixture has already made this popup, Awake included, as a bare frame; these parts
    // are added afterwards, in time for the first Show.
    special->coinsBuyButton = special->gameObject()->CreateChild("CoinsBuy");
    special->gemsBuyButton = special->gameObject()->CreateChild("GemsBuy");
    special->ownedIndicator = special->gameObject()->CreateChild("Owned");
    special->coinsPriceText =
        special->gameObject()->CreateChild("CoinsPrice")->AddComponent<Text>();
    special->gemsPriceText = special->gameObject()->CreateChild("GemsPrice")->AddComponent<Text>();
    registry->offerPackPopup = packPopup;
    tile = scene->CreateGameObject("PackTile")->AddComponent<OfferPack>(*save);
    tile->boughtButton = scene->CreateGameObject("PackTileBought");
    // Neither packet is owned at the start. For the special offer the lead, skin 3, has to be
    // unowned, or the pack would not be drawn.
    pack = MakePack({Skin(3), Environment(2)});
    pack->additional1 = RewardType::gems;
    pack->ammount1 = 20;
    pack->additional2 = RewardType::magnet;
    pack->ammount2 = 3;
    pack->currency = GetParam().currency;
    // The refusal test starts with 699 coins and 59 gems, one short of these prices, so the
    // figures have to change together.
    pack->price = GetParam().currency == Currency::coins ? 700 : 60;
    shop->specialOfferPacks = {pack};
    shop->emergencyPack = MakePack({Skin(1)});  // today's featured pack is another one
  }

  PopupUI& Popup() const {
    return GetParam().screen == PackScreen::featured ? static_cast<PopupUI&>(*packPopup)
                                                     : static_cast<PopupUI&>(*special);
  }
  // The featured popup gets its pack through a tile, while the special offer draws it from the
  // shop manager and takes a continuation that counts its runs in `closed`.
  void ShowIt() {
    if (GetParam().screen == PackScreen::featured) {
      tile->Init(pack.get(), nullptr);
      packPopup->Show(tile);
    } else {
      special->Show([this] { ++closed; });
    }
  }
  void Tap() {
    if (GetParam().screen == PackScreen::featured)
      packPopup->BuyPack();
    else
      special->BuyPack();
  }
  GameObject* BuyButton() const {
    const bool coins = GetParam().currency == Currency::coins;
    if (GetParam().screen == PackScreen::featured)
      return (coins ? packPopup->coinsBuyButton : packPopup->gemsBuyButton).Get();
    return (coins ? special->coinsBuyButton : special->gemsBuyButton).Get();
  }
  GameObject* Owned() const {
    return (GetParam().screen == PackScreen::featured ? packPopup->ownedIndicator
                                                      : special->ownedIndicator)
        .Get();
  }
  // A reference into the save's state: adding to it tops up the money without the vault and
  // without a write to storage.
  int& Balance() const {
    return GetParam().currency == Currency::coins ? save->state.coins : save->state.gems;
  }
};

TEST_P(PackPurchaseTest, GrantsEveryPacketAndBothBonusesInOneWritePaidOnce) {
  save->state.coins = 1000;
  save->state.gems = 100;
  const int price = pack->price;
  const int gemsBefore = save->state.gems;
  ShowIt();
  ASSERT_TRUE(Popup().IsShowing());
  ASSERT_TRUE(BuyButton()->ActiveSelf());
  EXPECT_FALSE(Owned()->ActiveSelf());
  SaveManager::StorageCounts counts;
  // Both taps lie inside the measured call, so the second one must add neither a charge nor a
  // write.
  const Writes w = Observe([&] {
    counts = CountStorage(*save, [&] {
      Tap();
      Tap();  // the second tap of a double tap
    });
  });
  EXPECT_EQ(counts, OneSaveUploadedAndFlushed);
  EXPECT_EQ(w, LocalCloudFlush) << "the stored text is the record after the whole purchase";
  EXPECT_TRUE(save->IsSkinOwned(PacketType::player, 3));
  EXPECT_TRUE(save->IsSkinOwned(PacketType::environment, 2));
  EXPECT_EQ(save->GetSessionEffect(SessionEffect::Magnet), 3);
  // The bonus of 20 gems lands in the same balance a gem price is taken from: 100 - 60 + 20 = 60
  // gems, against 1000 - 700 = 300 coins and 100 + 20 = 120 gems for a coin price.
  if (GetParam().currency == Currency::coins) {
    EXPECT_EQ(save->state.coins, 1000 - price);
    EXPECT_EQ(save->state.gems, gemsBefore + 20);
  } else {
    EXPECT_EQ(save->state.gems, gemsBefore - price + 20);
    EXPECT_EQ(save->state.coins, 1000);
  }
  // Owned afterwards: the marker stands where the buy button was, and nothing else opened.
  EXPECT_FALSE(BuyButton()->ActiveSelf());
  EXPECT_TRUE(Owned()->ActiveSelf());
  EXPECT_TRUE(Popup().IsShowing());
  EXPECT_FALSE(coinsShop->IsOpened());
  EXPECT_FALSE(gemsShop->IsOpened());
  if (GetParam().screen == PackScreen::featured) {
    EXPECT_TRUE(tile->boughtButton->ActiveSelf());
    packPopup->Show(tile);  // shown again: still owned, nothing to buy
    EXPECT_FALSE(BuyButton()->ActiveSelf());
    EXPECT_TRUE(Owned()->ActiveSelf());
  } else {
    // Buying does not end the special offer. It stays up as owned, and the continuation waits
    // until it has been closed.
    EXPECT_EQ(closed, 0);
    special->Close();
    Seconds(1.f);
    EXPECT_EQ(closed, 1);
  }
}

TEST_P(PackPurchaseTest, TooLittleMoneyStepsAsideForTheCurrencyShopAndLosesNothing) {
  // Both balances are one short, so the pack is refused in either currency and neither balance can
  // stand in for the other.
  save->state.coins = 699;
  save->state.gems = 59;
  ShowIt();
  SaveManager::StorageCounts counts = CountStorage(*save, [&] { Tap(); });
  EXPECT_EQ(counts, SaveManager::StorageCounts{}) << "a refused purchase stores nothing";
  EXPECT_EQ(save->state.coins, 699);
  EXPECT_EQ(save->state.gems, 59);
  EXPECT_FALSE(save->IsSkinOwned(PacketType::player, 3));
  EXPECT_FALSE(save->IsSkinOwned(PacketType::environment, 2));
  EXPECT_EQ(save->GetSessionEffect(SessionEffect::Magnet), 0);
  CurrencyShop* right = GetParam().currency == Currency::coins ? coinsShop : gemsShop;
  CurrencyShop* wrong = GetParam().currency == Currency::coins ? gemsShop : coinsShop;
  EXPECT_TRUE(right->IsShowing());
  EXPECT_FALSE(wrong->IsOpened());
  Seconds(1.f);
  EXPECT_EQ(closed, 0) << "the run's continuation waits while the offer has stepped aside";
  right->Close();
  // The offer comes back by itself through the waiting list; the test does not show it again, so
  // the same pack has to be still on it.
  Seconds(1.f);
  EXPECT_TRUE(Popup().IsShowing()) << "closing the currency shop brings the offer back";
  EXPECT_TRUE(BuyButton()->ActiveSelf());
  // With the money topped up the same showing buys it.
  Balance() += 1;
  Tap();
  EXPECT_TRUE(save->IsSkinOwned(PacketType::player, 3));
  // The price empties the balance; a gem purchase then gets the bonus, 60 - 60 + 20 = 20, while
  // the coins stay at 0.
  EXPECT_EQ(Balance(), GetParam().currency == Currency::gems ? 20 : 0);  // the gems bonus
  if (GetParam().screen == PackScreen::special) {
    special->Close();
    Seconds(1.f);
    // One run in all, although the offer went away twice: stepping aside for the currency shop
    // must not count as its end.
    EXPECT_EQ(closed, 1);
  }
}

// Both screens with both currencies, since each screen has its own buttons and its own way of
// reaching the purchase.
INSTANTIATE_TEST_SUITE_P(
    Packs, PackPurchaseTest,
    testing::Values(PackCase{"featured_for_coins", PackScreen::featured, Currency::coins},
                    PackCase{"featured_for_gems", PackScreen::featured, Currency::gems},
                    PackCase{"special_for_coins", PackScreen::special, Currency::coins},
                    PackCase{"special_for_gems", PackScreen::special, Currency::gems}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
