/*
 * Checks the money and choice rules of ShopManager against the fixture's small catalogue: paying
 * for session effects and tiles, picking dated offers and packs, drawing the special offer, and
 * wearing a skin. The tests write balances, owned bits or schedules straight into the save's state
 * and the shop, call the shop, then read the result from its answer, the save or the vault. Where
 * storage matters, the call runs inside Observe, which tells what reached it. A derived fixture
 * has to run EconomyFixture::SetUp first, because its packs and schedules are built from the
 * catalogue made there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UI/ShopAndWardrobe/Offers/Offer.h"
#include "game/Economy/EconomyFixture.h"

namespace {

using namespace qf;

class ShopBuyingTest : public EconomyFixture {
 protected:
  // A tile showing `packet`, as the shop's slots and the wardrobe's elements hold them.
  Offer* Tile(Packet* packet) {
    Offer* o = scene->CreateGameObject("Offer")->AddComponent<Offer>(*shop);
    // The owned flag is read from the save at this moment; a packet owned later does not change
    // the tile by itself, so set ownership before making the tile.
    o->Init(save->IsSkinOwned(packet->packetType, packet->id), false, packet, nullptr);
    return o;
  }
};

struct EffectPurchase {
  const char* name;
  SessionEffect effect;
  int price, ammount, coins;
  bool bought;
  int coinsAfter, countAfter;  // the effect had 2 uses before
};

class SessionEffectPurchaseTest : public ShopBuyingTest,
                                  public testing::WithParamInterface<EffectPurchase> {};

TEST_P(SessionEffectPurchaseTest, PaysInCoinsOrChangesNothing) {
  const EffectPurchase& c = GetParam();
  save->state.coins = c.coins;
  // These two uses are the base of countAfter: 2 + 1 = 3 for one magnet, 2 + 3 = 5 for the free
  // boosters, and still 2 when the purchase is refused.
  save->AddSessionEffect(c.effect, 2);
  EXPECT_EQ(shop->BuySessionEffect(c.effect, c.price, c.ammount), c.bought);
  EXPECT_EQ(vault->GetCurrency(Currency::coins), c.coinsAfter);
  EXPECT_EQ(vault->GetSessionEffectCount(c.effect), c.countAfter);
}

// The price limit is inclusive: 199 coins against 200 is refused, 200 leaves 0. The last case
// reads the shop's own constant, yet its 700 left of 1000 is written out, so a new price has to be
// carried over to coinsAfter.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionEffectPurchaseTest,
    testing::Values(
        EffectPurchase{"one_coin_short", SessionEffect::Magnet, 200, 1, 199, false, 199, 2},
        EffectPurchase{"exactly_enough", SessionEffect::Magnet, 200, 1, 200, true, 0, 3},
        EffectPurchase{"free_reward_with_no_coins", SessionEffect::Booster, 0, 3, 0, true, 0, 5},
        EffectPurchase{"double_coins_at_the_shop_price", SessionEffect::DoubleCoins,
                       ShopManager::DoubleCoinsPrice, 1, 1000, true, 700, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopBuyingTest, BuyingAGemSkinTakesGemsUnlocksItAndSavesEverywhere) {
  save->state.gems = 45;
  // Coins are plentiful so that a charge to the wrong balance would show.
  save->state.coins = 1000;
  Offer* tile = Tile(Skin(4).get());
  Writes w = Observe([&] { EXPECT_TRUE(shop->BuyOffer(tile)); });
  EXPECT_TRUE(w.local);
  EXPECT_GE(w.cloud, 1);
  EXPECT_TRUE(w.flushed);
  EXPECT_EQ(save->state.gems, 5);
  EXPECT_EQ(save->state.coins, 1000);
  EXPECT_TRUE(save->IsSkinOwned(PacketType::player, 4));
}

TEST_F(ShopBuyingTest, AFailedOrRepeatedPurchaseTakesNothing) {
  save->state.coins = 450;
  save->state.gems = 5;
  Offer* coinSkin = Tile(Skin(3).get());
  Offer* gemSkin = Tile(Skin(4).get());
  EXPECT_FALSE(shop->BuyOffer(gemSkin));  // 5 of 40 gems
  EXPECT_FALSE(save->IsSkinOwned(PacketType::player, 4));
  EXPECT_TRUE(shop->BuyOffer(coinSkin));
  // 450 - 300 = 150, which also shows that the refused gem purchase before it took no coins.
  EXPECT_EQ(save->state.coins, 150);
  // Paying a second time for an owned skin (a double tap on buy) would take 300 more coins.
  save->state.coins = 450;
  EXPECT_FALSE(shop->BuyOffer(coinSkin));
  EXPECT_EQ(save->state.coins, 450);
  EXPECT_FALSE(shop->BuyOffer(nullptr));
}

struct DatedCase {
  const char* name;
  DateTime date;
  int firstPacketId;  // of the answer: 1 for the first period, 3 for the second, 2 = emergency
};

class PlannedOffersTest : public EconomyFixture, public testing::WithParamInterface<DatedCase> {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The periods lead with ids 1 and 3 and the fixture's emergency offer is skin 2, so the front
    // id alone tells which answer was taken.
    shop->plannedShopOffers = {{{Skin(1), Environment(1)}, Date(2027, 5, 5)},
                               {{Skin(3)}, Date(2027, 5, 20)}};
  }
};

TEST_P(PlannedOffersTest, TakesTheFirstPeriodNotEndedOrTheEmergencyOffer) {
  const DatedCase& c = GetParam();
  std::vector<std::shared_ptr<Packet>> offers = shop->GetPlannedOffers(c.date);
  ASSERT_FALSE(offers.empty());
  EXPECT_EQ(offers.front()->id, c.firstPacketId);
  if (c.firstPacketId == 2) {
    EXPECT_EQ(offers.size(), 1u);
  }
}

// An end day counts in full: 5 May at 23:59 still gives the first period and midnight of 6 May
// gives the second.
INSTANTIATE_TEST_SUITE_P(
    Dates, PlannedOffersTest,
    testing::Values(DatedCase{"long_before", EconomyFixture::Day(2026, 1, 1), 1},
                    DatedCase{"end_day_late_evening", EconomyFixture::Day(2027, 5, 5, 23, 59), 1},
                    DatedCase{"next_day_midnight", EconomyFixture::Day(2027, 5, 6), 3},
                    DatedCase{"second_end_day", EconomyFixture::Day(2027, 5, 20, 12), 3},
                    DatedCase{"after_every_period", EconomyFixture::Day(2027, 5, 21), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyFixture, PlannedOffersAreACopyOfTheSchedule) {
  shop->plannedShopOffers = {{{Skin(1), Environment(1)}, Date(2027, 5, 5)}};
  std::vector<std::shared_ptr<Packet>> offers = shop->GetPlannedOffers(Day(2027, 5, 1));
  // The caller's vector is its own: emptying it must leave both scheduled packets for the next
  // call.
  offers.clear();
  EXPECT_EQ(shop->plannedShopOffers[0].packets.size(), 2u);
}

TEST_F(EconomyFixture, FeaturedPackEndsAtTheFirstInstantAfterItsEndDay) {
  auto first = MakePack({Skin(1)});
  auto second = MakePack({Skin(3)});
  shop->emergencyPack = MakePack({Skin(4)});
  // 31 April reads as 30 April: the first period ends on 30 April.
  shop->plannedShopPacks = {{first, Date(2027, 4, 31)}, {second, Date(2027, 10, 10)}};
  // Compared by address, so the answer has to be the scheduled pack itself and not an equal copy.
  EXPECT_EQ(shop->GetPlannedPack(Day(2027, 4, 30, 23, 59)), first.get());
  EXPECT_EQ(shop->GetPlannedPack(Day(2027, 5, 1)), second.get());
  EXPECT_EQ(shop->GetPlannedPack(Day(2027, 10, 10, 23, 59)), second.get());
  EXPECT_EQ(shop->GetPlannedPack(Day(2027, 10, 11)), shop->emergencyPack.get());
  shop->plannedShopPacks.clear();
  EXPECT_EQ(shop->GetPlannedPack(Day(2027, 1, 1)), shop->emergencyPack.get());
}

class SpecialOfferTest : public EconomyFixture {
 protected:
  std::shared_ptr<Pack> featured, a, b, empty;
  void SetUp() override {
    EconomyFixture::SetUp();
    featured = MakePack({Skin(1)});
    a = MakePack({Skin(3), Environment(1)});
    b = MakePack({Environment(2)});
    empty = MakePack({});
    // With no time manager the device's day decides; a featured period that never ends.
    shop->plannedShopPacks = {{featured, Date(9999, 12, 31)}};
    // The featured pack is listed here too, so it would turn up in the draws unless the manager
    // leaves it out.
    shop->specialOfferPacks = {featured, a, empty, b};
  }
  // Collects the distinct answers of 40 draws, null included. If two packs remain at equal odds,
  // the chance of missing one is 2 in 2^40.
  std::set<Pack*> Drawn() {
    std::set<Pack*> seen;
    for (int i = 0; i < 40; ++i) seen.insert(shop->GetRandomSpecialOfferPack());
    return seen;
  }
};

TEST_F(SpecialOfferTest, NeverTheFeaturedPackNorAnOwnedLeadNorAnEmptyPack) {
  EXPECT_EQ(Drawn(), (std::set<Pack*>{a.get(), b.get()}));
  Own(PacketType::player, {3});  // a's lead packet; its other packet does not count
  EXPECT_EQ(Drawn(), (std::set<Pack*>{b.get()}));
  Own(PacketType::environment, {2});
  EXPECT_EQ(Drawn(), (std::set<Pack*>{nullptr}));
}

class WearingTest : public EconomyFixture {
 protected:
  std::vector<int> skinsRaised;
  void SetUp() override {
    EconomyFixture::SetUp();
    shop->OnPlayerSkinChanged.Add([this](SkinPacket* p) { skinsRaised.push_back(p->id); });
    // Skins 0, 1 and 3 get a wardrobe element; the tests rely on skin 2 having none.
    for (int id : {0, 1, 3}) {
      Offer* o = scene->CreateGameObject("Element")->AddComponent<Offer>(*shop);
      o->Init(true, true, Skin(id).get(), nullptr);
      shop->wardrobeSkinOffers.push_back(Ref<Offer>(o));
    }
    Own(PacketType::player, {0, 1, 3});
    save->SetActiveSkin(PacketType::player, 0);
  }
};

TEST_F(WearingTest, WearingAnotherSkinStoresItAndRaisesOnce) {
  Writes w = Observe([&] { shop->SetActiveOffer(PacketType::player, 3); });
  EXPECT_TRUE(w.local);
  EXPECT_EQ(save->GetActiveSkin(PacketType::player), 3);
  EXPECT_EQ(skinsRaised, std::vector<int>{3});
}

TEST_F(WearingTest, WearingTheWornSkinOrOneWithoutAnElementChangesNothing) {
  // 0 is worn already, 2 is in the catalogue without an element, and 40 is not in the catalogue at
  // all.
  for (int id : {0, 2, 40}) {
    Writes w = Observe([&] { shop->SetActiveOffer(PacketType::player, id); });
    EXPECT_FALSE(w.local) << id;
    EXPECT_EQ(save->GetActiveSkin(PacketType::player), 0) << id;
  }
  EXPECT_TRUE(skinsRaised.empty());
}

}  // namespace
