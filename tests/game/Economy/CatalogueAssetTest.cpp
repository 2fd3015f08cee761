/*
 * Tests the shop catalogue and the dates its schedule is written in. Dates are checked on their
 * own, with impossible days falling back to valid ones. The shipped JSON then serves three ways:
 * damaged once per case to see it refused, loaded as it is to check its content and schedule, and
 * stripped of two packs' prices to check the computed ones. Many cases name packs and list
 * positions of the shipped asset, so edits to that asset can require edits here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "ScriptableObjects/CatalogueAsset.h"
#include "_Base/SerializableDate.h"
#include "support/TextFiles.h"

namespace {

using nlohmann::json;

// Parsed anew on each call, so a test may change its document freely.
json Shipped() { return json::parse(qftest::ReadFile(CatalogueAsset::DefaultPath())); }

struct DateCase {
  const char* name;
  SerializableDate written;  // day, month, year
  // The opposite order to the written date: {29, 2, 2023} stands beside 2023, 2, 28.
  int year, month, day;
};

class SerializableDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(SerializableDateTest, AnImpossibleDayReadsAsTheLatestValidDayBeforeIt) {
  const DateCase& c = GetParam();
  // A copy, because the parameter is const and reading the date may correct its fields.
  SerializableDate d = c.written;
  const DateTime expected{date::local_days{date::year{c.year} / date::month(unsigned(c.month)) /
                                           date::day(unsigned(c.day))}};
  // Peek is asked first, while d still holds the date as written; after Value it could be reading
  // fields already corrected.
  EXPECT_EQ(d.Peek(), expected);
  EXPECT_EQ(d.Value(), expected);
  // The correction is kept, so the next read needs none.
  EXPECT_EQ(d.year, c.year);
  EXPECT_EQ(d.month, c.month);
  EXPECT_EQ(d.day, c.day);
}

// The fallback crosses months and years: day 0 of March 2027 gives 28 February, and month 0 of
// 2027 gives 31 December 2026. With month 13 the written day 5 is lost, and the result is the last
// day of 2027.
INSTANTIATE_TEST_SUITE_P(
    Days, SerializableDateTest,
    testing::Values(DateCase{"valid", {10, 3, 2027}, 2027, 3, 10},
                    DateCase{"february_29_of_a_common_year", {29, 2, 2023}, 2023, 2, 28},
                    DateCase{"february_30_of_a_leap_year", {30, 2, 2024}, 2024, 2, 29},
                    DateCase{"april_31", {31, 4, 2027}, 2027, 4, 30},
                    DateCase{"day_0", {0, 3, 2027}, 2027, 2, 28},
                    DateCase{"month_13", {5, 13, 2027}, 2027, 12, 31},
                    DateCase{"month_0", {5, 0, 2027}, 2026, 12, 31},
                    DateCase{"day_40_of_april", {40, 4, 2027}, 2027, 4, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// Year 0 offers no earlier valid day to settle on, so the result is the minimum value.
TEST(SerializableDate, AYearBeforeOneNeverReachesADay) {
  SerializableDate d{1, 1, 0};
  EXPECT_EQ(d.Value(), DateTimeMinValue);
}

// The shipped catalogue, broken one way per case.
struct BrokenCatalogue {
  const char* name;
  std::function<void(json&)> breakIt;
  const char* reason;  // a piece of what the error must say
};

class BrokenCatalogueTest : public testing::TestWithParam<BrokenCatalogue> {};

TEST_P(BrokenCatalogueTest, IsRefusedWithTheReasonAndLeavesTheTargetAlone) {
  json doc = Shipped();
  GetParam().breakIt(doc);
  CatalogueAsset out;
  // With a known string here and the skins still empty, both an overwritten field and a partly
  // filled list would show after the refusal.
  out.emergencyPack = "untouched";
  std::string error;
  EXPECT_FALSE(CatalogueAsset::Parse(doc.dump(), out, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(out.emergencyPack, "untouched");
  EXPECT_TRUE(out.skins.empty());
}

// Returns a reference into doc, so erasing or assigning through it changes the document itself. An
// id the asset doesn't have throws, naming it, rather than letting the case go on without its
// fault.
json& PackNamed(json& doc, const std::string& id) {
  for (json& p : doc["packs"])
    if (p["id"] == id) return p;
  throw std::runtime_error("no pack " + id);
}

// Edits by index rely on the shipped lists being long enough. Assigning past the end of a JSON
// array through operator[] adds entries instead of failing, so a shortened list would put a
// different fault to the test than the one named.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCatalogueTest,
    testing::Values(
        BrokenCatalogue{"repeated_skin_id", [](json& d) { d["skins"][1]["id"] = 0; }, "repeated"},
        BrokenCatalogue{"skin_id_64", [](json& d) { d["skins"][1]["id"] = 64; }, "out of range"},
        BrokenCatalogue{"environment_id_32", [](json& d) { d["environments"][1]["id"] = 32; },
                        "out of range"},
        BrokenCatalogue{"random_skin_is_skin_0", [](json& d) { d["randomSkin"] = 0; },
                        "random skin"},
        BrokenCatalogue{"random_environment_unknown", [](json& d) { d["randomEnvironment"] = 30; },
                        "random environment"},
        BrokenCatalogue{"art_the_kit_lacks", [](json& d) { d["skins"][1]["art"] = 99; },
                        "art kit lacks"},
        BrokenCatalogue{"pack_without_packets",
                        [](json& d) { PackNamed(d, "starter")["packets"] = json::array(); },
                        "has no packets"},
        BrokenCatalogue{"pack_naming_an_unknown_skin",
                        [](json& d) {
                          // From the outside in, the braces are the list of packets, one object
                          // and its single key with its value. With one level fewer the packet
                          // would become the array ["skin", 60].
                          PackNamed(d, "starter")["packets"] = json::array({{{"skin", 60}}});
                        },
                        "skin 60"},
        BrokenCatalogue{"pack_with_one_bonus",
                        [](json& d) { PackNamed(d, "starter")["bonuses"].erase(1); },
                        "two bonuses"},
        BrokenCatalogue{"unknown_bonus",
                        [](json& d) { PackNamed(d, "starter")["bonuses"][0]["reward"] = "cake"; },
                        "unknown reward"},
        BrokenCatalogue{"repeated_pack_id",
                        [](json& d) { d["packs"][1]["id"] = d["packs"][0]["id"]; }, "repeated"},
        BrokenCatalogue{"emergency_pack_unknown", [](json& d) { d["emergencyPack"] = "nope"; },
                        "emergency pack"},
        BrokenCatalogue{"emergency_offer_unknown", [](json& d) { d["emergencyOffer"] = 63; },
                        "emergency offer"},
        BrokenCatalogue{"special_offer_unknown",
                        [](json& d) { d["specialOfferPacks"].push_back("nope"); }, "special offer"},
        BrokenCatalogue{
            "featured_periods_out_of_order",
            [](json& d) { std::swap(d["plannedShopPacks"][3], d["plannedShopPacks"][4]); },
            "does not end after"},
        BrokenCatalogue{"offer_periods_with_the_same_end",
                        [](json& d) {
                          // Equal ends are refused like reversed ones: each period must end
                          // strictly later than the one before it.
                          d["plannedShopOffers"][2]["endDate"] =
                              d["plannedShopOffers"][1]["endDate"];
                        },
                        "does not end after"},
        BrokenCatalogue{"offer_period_without_packets",
                        [](json& d) { d["plannedShopOffers"][0]["packets"] = json::array(); },
                        "has no packets"},
        BrokenCatalogue{"end_date_not_a_date",
                        [](json& d) { d["plannedShopPacks"][0]["endDate"] = "5 May 2027"; },
                        "yyyy-mm-dd"},
        BrokenCatalogue{"end_date_in_year_0",
                        [](json& d) { d["plannedShopPacks"][0]["endDate"] = "0000-01-01"; },
                        "before year 1"},
        BrokenCatalogue{"pack_with_a_negative_price",
                        [](json& d) { PackNamed(d, "starter")["price"] = -1; }, "negative price"},
        BrokenCatalogue{"pack_in_an_unknown_currency",
                        [](json& d) { PackNamed(d, "starter")["currency"] = "shells"; },
                        "unknown currency"},
        BrokenCatalogue{"packet_written_by_index",
                        [](json& d) { d["plannedShopOffers"][0]["packets"][0] = 4; },
                        "{\"skin\": id}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the asset's content rather than the parser: minimum counts, both currencies in use, and a
// schedule without long gaps.
TEST(ShippedCatalogue, HoldsEnoughContentAndPlansEveryDayOfTheSchedule) {
  CatalogueAsset c;
  std::string error;
  ASSERT_TRUE(CatalogueAsset::Load(CatalogueAsset::DefaultPath(), c, error)) << error;
  EXPECT_GE(c.skins.size() - 1, 10u);  // without the random skin
  EXPECT_GE(c.environments.size() - 1, 6u);
  EXPECT_GE(c.packs.size(), 4u);
  int limited = 0;
  bool coins = false, gems = false;
  for (const auto* list : {&c.skins, &c.environments})
    for (const PacketRecord& r : *list) {
      limited += r.isTimeLimited;
      // Items with a price of 0 don't count, so each currency must be asked for by something that
      // really costs.
      coins |= r.price > 0 && r.currency == Currency::coins;
      gems |= r.price > 0 && r.currency == Currency::gems;
    }
  EXPECT_GE(limited, 2);
  EXPECT_TRUE(coins && gems);
  // Periods of a few days to two weeks, and the last one reaches the end of 2028.
  auto covers = [](auto periods, const char* what) {
    // A failed ASSERT leaves only this lambda, so the other schedule is still checked; it also
    // requires the lambda to return void.
    ASSERT_FALSE(periods.empty()) << what;
    // The first period has no predecessor, so its length is counted from 30 November 2026: an end
    // from 3 to 14 December passes.
    DateTime previous{date::local_days{date::year{2026} / date::November / 30}};
    for (auto& p : periods) {
      // A period's length is the distance from the previous end to its own, in whole days: ends on
      // 10 and 17 December give 7.
      const auto days = (p.endDate.Peek() - previous) / std::chrono::hours(24);
      EXPECT_GE(days, 3) << what;
      EXPECT_LE(days, 14) << what;
      previous = p.endDate.Peek();
    }
    EXPECT_GE(previous, (DateTime{date::local_days{date::year{2028} / date::December / 31}}))
        << what;
  };
  covers(c.plannedShopPacks, "featured packs");
  covers(c.plannedShopOffers, "limited offers");
}

}  // namespace

namespace {
// The pointer leads into c.packs, so it holds only while c lives and that list is unchanged. Null
// when no pack has the id.
const PackRecord* FindPack(const CatalogueAsset& c, const std::string& id) {
  for (const PackRecord& p : c.packs)
    if (p.id == id) return &p;
  return nullptr;
}
}  // namespace

// A pack's price as written, or, unwritten, its first packet's currency and the sum of its
// packets' prices in that currency (a packet priced in the other currency adds nothing).
TEST(CataloguePackPrice, IsReadOrDefaultsToItsPacketsInTheFirstPacketsCurrency) {
  json doc = Shipped();
  // Both packets are priced in coins, so the sum is 1500 + 2500 = 4000.
  PackNamed(doc, "starter").erase("price");  // skin 1 (1500 coins) and environment 1 (2500 coins)
  PackNamed(doc, "starter").erase("currency");
  // The first packet makes the currency gems, so the 3500 coins are left out and the price is 60,
  // not 3560.
  PackNamed(doc, "campfire").erase("price");  // skin 7 (60 gems) and environment 4 (3500 coins)
  PackNamed(doc, "campfire").erase("currency");
  CatalogueAsset c;
  std::string error;
  ASSERT_TRUE(CatalogueAsset::Parse(doc.dump(), c, error)) << error;
  const PackRecord* starter = FindPack(c, "starter");
  const PackRecord* campfire = FindPack(c, "campfire");
  // Left unedited, to show that a written price and currency are taken as they stand.
  const PackRecord* royal = FindPack(c, "royalCourt");
  ASSERT_TRUE(starter && campfire && royal);
  EXPECT_EQ(starter->currency, Currency::coins);
  EXPECT_EQ(starter->price, 4000);
  EXPECT_EQ(campfire->currency, Currency::gems);
  EXPECT_EQ(campfire->price, 60);
  EXPECT_EQ(royal->currency, Currency::gems);  // as shipped
  EXPECT_EQ(royal->price, 130);
}
