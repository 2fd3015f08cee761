// The economy as a player meets it: the real binary, headless, the date served by a local time
// server, driven by UI scripts against the names of the shop and wardrobe screens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/DatedApp.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using qftest::DayOfYear;
using qftest::RunResult;

class ShopFlow : public qftest::DatedApp {
 protected:
  ShopFlow() : DatedApp("2027-03-10") {
    catalogue = json::parse(qftest::ReadFile(fs::path(QF_SOURCE_DIR) / "assets/catalogue.json"));
  }

  RunResult Play(const std::string& script, bool online = true) {
    const std::string net = online ? "--time-url " + TimeUrl() : "--offline";
    return PlayWith("--headless --seed 3 " + net, script);
  }

  // A returning player (onboarding, promotion and the served day's fortune wheel seen) with these
  // stored values. The record is made on the served day, so it joins that day's seasonal event
  // rather than the one of the machine's own date.
  void MakePlayer(const std::map<std::string, std::string>& values) {
    const RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = Prefs();
    std::map<std::string, std::string> all = {
        {"tutorialDone", "true"},
        {"ferngrovePopupShown", "true"},
        {"dailyRewardClaimDay", std::to_string(DayOfYear(ServedOn()))}};
    for (const auto& [k, v] : values) all[k] = v;
    ASSERT_TRUE(qftest::SetStoredValues(prefs, all));
    // The shop runs on dates of its own; no seasonal event may start, close or show its
    // finished popup over the menu, whatever day the first run above took from the device.
    const json events =
        json::parse(qftest::ReadFile(fs::path(QF_SOURCE_DIR) / "assets/seasonal_events.json"));
    std::string ended;
    for (const json& e : events["events"])
      ended += "<string>" + e["id"].get<std::string>() + "</string>";
    prefs = std::regex_replace(prefs,
                               std::regex("<currentSeasonalEventId>[^<]*</currentSeasonalEventId>"),
                               "<currentSeasonalEventId />");
    prefs = std::regex_replace(prefs,
                               std::regex("<endedSeasonalEvents( />|>.*?</endedSeasonalEvents>)"),
                               "<endedSeasonalEvents>" + ended + "</endedSeasonalEvents>");
    WritePrefs(prefs);
  }

  // The UI as the app dumped it to `file`: element path -> its line.
  std::map<std::string, json> Dump(const std::string& file) const {
    std::map<std::string, json> byPath;
    for (const json& e : json::parse(qftest::ReadFile(dir / file))) byPath[e["path"]] = e;
    return byPath;
  }
  static const json* Named(const std::map<std::string, json>& dump, const std::string& suffix) {
    for (const auto& [path, e] : dump)
      if (path.size() >= suffix.size() &&
          path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return &e;
    return nullptr;
  }

  // The limited-offer period live on `day` (its packets), from the shipped schedule.
  json PeriodOn(const std::string& day) const {
    for (const json& p : catalogue["plannedShopOffers"])
      if (p["endDate"].get<std::string>() >= day) return p["packets"];
    return json::array({{{"skin", catalogue["emergencyOffer"]}}});
  }
  // The first skin of the period and the cover sprite its shop slot shows.
  int FirstSkin(const std::string& day) const {
    for (const json& r : PeriodOn(day))
      if (r.contains("skin")) return r["skin"];
    return -1;
  }
  const json& SkinRecord(int id) const {
    for (const json& s : catalogue["skins"])
      if (s["id"] == id) return s;
    throw std::runtime_error("no skin " + std::to_string(id));
  }

  json catalogue;
};

const char* OpenShop =
    "wait-visible MenuPanel 30\n"
    "tap ShopButton\n"
    "wait-visible ShopPopupPopup 5\n"
    "wait 1\n";

// Too few coins: "Not enough coins" shows over the shop, which keeps the money, and only then does
// the coins shop open.
TEST_F(ShopFlow, ASessionEffectNeedsItsPriceInCoins) {
  MakePlayer({{"coins", "150"}});
  // A popup's root reads visible only while the popup is open: the coins shop was never
  // opened before the tap, and the shop that stepped aside for it reads hidden at once.
  const RunResult r = Play(std::string(OpenShop) +
                           "expect-visible ShopPopup\n"
                           "expect-hidden CoinsShopPopup\n"
                           "expect-text ShopCoinsText 150\n"
                           "tap ShopBuyMagnetButton\n"  // 200 coins
                           // The refusal is said first, the money kept; then the coins shop.
                           "expect-visible NotEnoughNoticePanel\n"
                           "expect-text NotEnoughNoticeText Not enough coins\n"
                           "expect-hidden CoinsShopPopup\n"
                           "expect-visible ShopPopup\n"
                           "expect-text ShopCoinsText 150\n"
                           "wait-hidden NotEnoughNoticePanel 5\n"
                           "expect-visible CoinsShopPopup\n"
                           "expect-hidden ShopPopup\n"
                           "wait-visible CoinsShopPopupPopup 5\n"
                           "wait 1\n"
                           "expect-hidden ShopPopupPopup\n"
                           "tap CoinsShopPopupCloseButton\n"
                           "expect-hidden CoinsShopPopup\n"
                           "expect-visible ShopPopup\n"
                           "wait-visible ShopPopupPopup 5\n"
                           "wait 1\n"
                           "expect-text ShopMagnetCount 0\n"
                           "expect-text ShopCoinsText 150\n"
                           "tap ShopBuyBoosterButton\n"  // 100 coins
                           "wait 0.5\n"
                           "expect-text ShopBoostCount 1\n"
                           "expect-text ShopCoinsText 50\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("coins"), "50");
  EXPECT_EQ(Stored("boostCount"), "1");
  EXPECT_EQ(Stored("magnetCount"), "0");
}

TEST_F(ShopFlow, ASkinBoughtFromAShopTileIsWornInTheWardrobeAndStaysOn) {
  const std::string day = "2027-03-10";
  Serve(day);
  const int skin = FirstSkin(day);
  ASSERT_GE(skin, 0);
  const bool gems = SkinRecord(skin)["currency"] == "gems";
  MakePlayer({{"coins", "20000"}, {"gems", "900"}});
  const std::string element = "WardrobeOfferPlayer" + std::to_string(skin);
  const RunResult r = Play(std::string(OpenShop) +
                           "tap ShopLimitedPlayerOffers0\n"
                           "wait-visible CharacterOfferPopupPopup 5\n"
                           "wait 1\n" +
                           (gems ? "tap CharacterOfferPopupGemsBuyButton\n"
                                 : "tap CharacterOfferPopupCoinsBuyButton\n") +
                           "wait-visible WardrobePopupPopup 5\n"
                           "wait 1\n"
                           "expect-hidden CharacterOfferPopupPopup\n"
                           "expect-hidden ShopPopupPopup\n"
                           "expect-visible " +
                           element +
                           "\n"
                           "dump " +
                           (dir / "wardrobe.json").string() +
                           "\n"
                           "tap WardrobePopupCloseButton\n"
                           "wait 1\n"
                           "expect-hidden ShopPopupPopup\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("skinActive"), std::to_string(skin));
  const int price = SkinRecord(skin)["price"];
  EXPECT_EQ(Stored(gems ? "gems" : "coins"), std::to_string((gems ? 900 : 20000) - price));
  auto dump = Dump("wardrobe.json");
  const json* worn = Named(dump, element + "/OfferTile/OfferTileActiveIndicator");
  ASSERT_NE(worn, nullptr);
  EXPECT_TRUE((*worn)["visible"].get<bool>());

  // The next launch wears it: the wardrobe opens with it worn.
  const RunResult next = Play(
      "wait-visible MenuPanel 30\n"
      "tap WardrobeButton\n"
      "wait-visible WardrobePopupPopup 5\n"
      "wait 1\n"
      "dump " +
      (dir / "next.json").string() +
      "\n"
      "quit\n");
  ASSERT_EQ(next.exitCode, 0) << next.output;
  const auto nextDump = Dump("next.json");
  const json* again = Named(nextDump, element + "/OfferTile/OfferTileActiveIndicator");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE((*again)["visible"].get<bool>());
}

TEST_F(ShopFlow, WearingAnOwnedEnvironmentChangesTheLevelsLook) {
  MakePlayer({{"environmentsOwned", "3"}});  // environments 0 and 1
  const RunResult r = Play(
      "wait-visible MenuPanel 30\n"
      "wait 1\n"
      "screenshot " +
      (dir / "before.png").string() +
      "\n"
      "tap WardrobeButton\n"
      "wait-visible WardrobePopupPopup 5\n"
      "tap WardrobeEnvironmentsTab\n"
      "wait 0.5\n"
      "tap WardrobeOfferEnvironment1\n"
      "wait 0.5\n"
      "tap WardrobePopupCloseButton\n"
      "wait 1\n"
      "screenshot " +
      (dir / "after.png").string() +
      "\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("environmentActive"), "1");
  const std::string before = qftest::ReadFile(dir / "before.png");
  const std::string after = qftest::ReadFile(dir / "after.png");
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  EXPECT_NE(before, after);
}

TEST_F(ShopFlow, TwoDatesOfDifferentPeriodsShowDifferentOffers) {
  const std::string first = "2027-03-10";
  // A later day whose period leads with another skin.
  std::string second;
  for (int month = 4; month <= 12 && second.empty(); ++month)
    for (int d : {5, 20}) {
      char day[16];
      std::snprintf(day, sizeof day, "2027-%02d-%02d", month, d);
      if (FirstSkin(day) != FirstSkin(first)) {
        second = day;
        break;
      }
    }
  ASSERT_FALSE(second.empty());
  std::map<std::string, std::string> shown;
  MakePlayer({});
  for (const std::string& day : {first, second}) {
    Serve(day);
    const RunResult r =
        Play(std::string(OpenShop) + "dump " + (dir / "shop.json").string() + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto shopDump = Dump("shop.json");
    const json* cover = Named(shopDump, "ShopLimitedPlayerOffers0/OfferTile/OfferTileImage");
    ASSERT_NE(cover, nullptr);
    shown[day] = (*cover)["sprite"].is_string() ? (*cover)["sprite"].get<std::string>() : "";
    EXPECT_EQ(shown[day], "skin_" + std::to_string(SkinRecord(FirstSkin(day))["art"].get<int>()))
        << day;
  }
  EXPECT_NE(shown[first], shown[second]);
}

TEST_F(ShopFlow, OfflineTheShopShowsNoConnectionTilesAndSellsNothingDated) {
  // The pack tile's no-connection name is in the player's language.
  MakePlayer({{"coins", "20000"}, {"gems", "900"}, {"language", "true"}});
  const RunResult r = Play(std::string(OpenShop) +
                               "expect-text OfferPackNameText Unavailable\n"
                               "expect-visible OfferPackNoConnectionButton\n"
                               "expect-visible OfferTileNoConnectionIndicator\n"
                               "expect-hidden ShopLimitedEnviroOffers0\n"
                               "tap ShopLimitedPlayerOffers0\n"
                               "tap ShopOfferPack\n"
                               "wait 1\n"
                               "expect-hidden CharacterOfferPopupPopup\n"
                               "expect-hidden OfferPackPopupPopup\n"
                               "expect-visible ShopPopupPopup\n"
                               "quit\n",
                           false);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("coins"), "20000");
  EXPECT_EQ(Stored("gems"), "900");
}

}  // namespace
