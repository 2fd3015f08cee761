// The seasonal events as a player meets them on the menu: the real binary, headless, the date
// served by a local time server, driven by UI scripts against the names of the event screens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "support/DatedApp.h"

namespace {

namespace fs = std::filesystem;
using qftest::DayOfYear;
using qftest::RunResult;

// Dates of the shipped calendar: "heartsDay2027" runs 2027-02-01..03-10 after "winterTale2026"
// (2026-12-01..2027-01-10); nothing runs from 2027-01-11 to 01-31.
constexpr const char* InsideHearts = "2027-02-15";
constexpr const char* BetweenEvents = "2027-01-20";

class SeasonalEventFlow : public qftest::DatedApp {
 protected:
  SeasonalEventFlow() : DatedApp(InsideHearts) {}

  RunResult Play(const std::string& script) {
    return PlayWith("--headless --seed 3 --time-url " + TimeUrl(), script);
  }

  // The raw text of a stored set (the element's inner XML, "" when empty).
  std::string StoredSet(const std::string& element) const {
    std::smatch m;
    const std::string prefs = Prefs();
    if (std::regex_search(prefs, m, std::regex("<" + element + ">(.*?)</" + element + ">")))
      return m[1];
    return "";
  }

  // A returning player on the served day (onboarding, promotion and today's wheel done) with
  // these stored values; `eventId` is the event running for the player ("" for none) and no
  // event has ended for the player.
  void MakePlayer(const std::string& eventId, const std::map<std::string, std::string>& values) {
    const RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = Prefs();
    std::map<std::string, std::string> all = {
        {"tutorialDone", "true"},
        {"ferngrovePopupShown", "true"},
        {"dailyRewardClaimDay", std::to_string(DayOfYear(ServedOn()))},
        {"currentSeasonalEventLevel", "0"},
        {"currentSeasonalEventPickupsCount", "0"}};
    for (const auto& [k, v] : values) all[k] = v;
    ASSERT_TRUE(qftest::SetStoredValues(prefs, all));
    prefs = std::regex_replace(
        prefs, std::regex("<currentSeasonalEventId( />|>[^<]*</currentSeasonalEventId>)"),
        eventId.empty() ? "<currentSeasonalEventId />"
                        : "<currentSeasonalEventId>" + eventId + "</currentSeasonalEventId>");
    prefs = std::regex_replace(prefs,
                               std::regex("<endedSeasonalEvents( />|>.*?</endedSeasonalEvents>)"),
                               "<endedSeasonalEvents />");
    prefs = std::regex_replace(
        prefs,
        std::regex(
            "<currentSeasonalEventClaimedRewards( />|>.*?</currentSeasonalEventClaimedRewards>)"),
        "<currentSeasonalEventClaimedRewards />");
    WritePrefs(prefs);
  }
};

constexpr const char* OpenEvent =
    "wait-visible MenuPanel 30\n"
    "wait 0.5\n"
    "tap SeasonalEventButton\n"
    "wait-visible SeasonalEventPopupPopup 5\n"
    "wait 1.2\n";

TEST_F(SeasonalEventFlow, ADateInsideAnEventShowsItOnTheMenu) {
  Serve(InsideHearts);
  const RunResult r = Play(
      "wait-visible OnboardingPanel 30\n"
      "tap OnboardingCloseButton\n"
      "wait-visible MenuPanel 5\n"
      "wait 0.5\n"
      "expect-text SeasonalEventButtonNameText Hearts Festival\n"
      "expect-visible SeasonalEventButtonNewEventIndicator\n"
      "expect-hidden SeasonalEventButtonCollectIndicator\n"
      "tap SeasonalEventButton\n"
      "wait-visible SeasonalEventPopupPopup 5\n"
      "expect-text SeasonalEventPopupLevelText 0\n"
      "expect-text SeasonalEventPopupTokensSliderText 0 / 5\n"
      "expect-visible SeasonalEventPopupSkipTierButton\n"
      "expect-hidden SeasonalEventPopupFinishedInfo\n"
      "expect-visible SeasonalEventPopupSeasonalRewardElements0LockedIndicator\n"
      "tap SeasonalEventPopupCloseButton\n"
      "wait-hidden SeasonalEventPopupPopup 5\n"
      "wait 0.5\n"
      "expect-hidden SeasonalEventButtonNewEventIndicator\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("currentSeasonalEventId"), "heartsDay2027");
}

// Tier 1 reached: the menu marks it, the slot opens the collect popup and a double tap pays
// its 125 coins once, on disk.
TEST_F(SeasonalEventFlow, AReachedTierIsClaimedOnceAndReachesTheBalance) {
  Serve(InsideHearts);
  MakePlayer("heartsDay2027", {{"currentSeasonalEventLevel", "1"},
                               {"currentSeasonalEventPickupsCount", "2"},
                               {"coins", "0"}});
  const RunResult r = Play(
      "wait-visible MenuPanel 30\n"
      "wait 0.5\n"
      "expect-visible SeasonalEventButtonCollectIndicator\n"
      "tap SeasonalEventButton\n"
      "wait-visible SeasonalEventPopupPopup 5\n"
      "wait 1.2\n"
      "expect-text SeasonalEventPopupTokensSliderText 2 / 5\n"
      "expect-visible SeasonalEventPopupSeasonalRewardElements0CollectIndicator\n"
      "tap SeasonalEventPopupSeasonalRewardElements0\n"
      "wait-visible SeasonalEventCollectPopupPopup 5\n"
      "expect-text SeasonalEventCollectPopupRewardAmmountText x125\n"
      "expect-visible SeasonalEventCollectPopupAdButton\n"
      "tap SeasonalEventCollectPopupCollectButton\n"
      "tap SeasonalEventCollectPopupCollectButton\n"
      "wait-hidden SeasonalEventCollectPopupPopup 5\n"
      "expect-visible SeasonalEventPopupSeasonalRewardElements0CollectedIndicator\n"
      "expect-text CoinsText 125\n"
      "tap SeasonalEventPopupSeasonalRewardElements0\n"
      "wait 1\n"
      "expect-hidden SeasonalEventCollectPopupPopup\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("coins"), "125");
  EXPECT_NE(StoredSet("currentSeasonalEventClaimedRewards").find("<int>0</int>"),
            std::string::npos);
}

// The wheel's rewarded ad, watched to its end, doubles a regular tier reward.
TEST_F(SeasonalEventFlow, TheAdDoublesATierReward) {
  Serve(InsideHearts);
  MakePlayer("heartsDay2027", {{"currentSeasonalEventLevel", "1"}, {"coins", "0"}});
  const RunResult r = Play(std::string(OpenEvent) +
                           "tap SeasonalEventPopupSeasonalRewardElements0\n"
                           "wait-visible SeasonalEventCollectPopupPopup 5\n"
                           "tap SeasonalEventCollectPopupAdButton\n"
                           "wait-visible AdView 5\n"
                           "wait-real 5.2\n"
                           "tap AdCloseButton\n"
                           "wait-hidden SeasonalEventCollectPopupPopup 5\n"
                           // The coins fly to the menu's counter, which rolls up to the balance.
                           "wait-real 1.5\n"
                           "expect-text CoinsText 250\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("coins"), "250");
}

struct SkipCase {
  const char* name;
  int gems;
  int gemsAfter;
  int levelAfter;
  bool gemsShop;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SeasonalEventSkip : public SeasonalEventFlow,
                          public ::testing::WithParamInterface<SkipCase> {};

// At tier 5 with 3 of 10 tokens the skip costs 7 missing tokens × 4 gems = 28: with enough gems
// it takes them and completes the tier; with too few nothing changes and the gems shop opens.
TEST_P(SeasonalEventSkip, SkippingATierTakesItsPriceOrChangesNothing) {
  const SkipCase& c = GetParam();
  Serve(InsideHearts);
  MakePlayer("heartsDay2027", {{"currentSeasonalEventLevel", "5"},
                               {"currentSeasonalEventPickupsCount", "3"},
                               {"gems", std::to_string(c.gems)}});
  const std::string after = c.gemsShop ? "wait-visible GemsShopPopupPopup 5\n"
                                       : "wait-hidden SeasonalEventSkipTierPopupPopup 5\n"
                                         "expect-text SeasonalEventPopupLevelText 6\n"
                                         "expect-text SeasonalEventPopupTokensSliderText 0 / 10\n";
  const RunResult r = Play(std::string(OpenEvent) +
                           "expect-text SeasonalEventPopupSeasonalRewardElements5UnlockPriceText "
                           "28\n"
                           "tap SeasonalEventPopupSkipTierButton\n"
                           "wait-visible SeasonalEventSkipTierPopupPopup 5\n"
                           "expect-text SeasonalEventSkipTierPopupPriceText 28\n"
                           "tap SeasonalEventSkipTierPopupConfirmBuyButton\n"
                           "tap SeasonalEventSkipTierPopupConfirmBuyButton\n" +
                           after + "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("gems"), std::to_string(c.gemsAfter));
  EXPECT_EQ(Stored("currentSeasonalEventLevel"), std::to_string(c.levelAfter));
}

INSTANTIATE_TEST_SUITE_P(Gems, SeasonalEventSkip,
                         ::testing::Values(SkipCase{"Enough", 100, 72, 6, false},
                                           SkipCase{"TooFew", 20, 20, 5, true}),
                         [](const ::testing::TestParamInfo<SkipCase>& i) {
                           return std::string(i.param.name);
                         });

// The stored event ended before the served day: the finished popup pays the participation coins
// once and the next event starts; the next start shows the popup no more.
TEST_F(SeasonalEventFlow, AfterTheEndTheFinishedPopupPaysOnceThenTheNextEventRuns) {
  Serve(InsideHearts);
  MakePlayer("winterTale2026", {{"currentSeasonalEventLevel", "3"}, {"coins", "0"}});
  const RunResult r = Play(
      "wait-visible SeasonalEventFinishedPopupPopup 30\n"
      "expect-text SeasonalEventFinishedPopupRewardText +500\n"
      "tap SeasonalEventFinishedPopupCollectButton\n"
      "tap SeasonalEventFinishedPopupCollectButton\n"
      "wait-hidden SeasonalEventFinishedPopupPopup 5\n"
      "expect-text CoinsText 500\n"
      "expect-text SeasonalEventButtonNameText Hearts Festival\n"
      "expect-visible SeasonalEventButtonNewEventIndicator\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("coins"), "500");
  EXPECT_EQ(Stored("currentSeasonalEventId"), "heartsDay2027");
  EXPECT_EQ(Stored("currentSeasonalEventLevel"), "0");
  EXPECT_NE(StoredSet("endedSeasonalEvents").find("<string>winterTale2026</string>"),
            std::string::npos);

  const RunResult again = Play(
      "wait-visible MenuPanel 30\n"
      "wait 2\n"
      "expect-hidden SeasonalEventFinishedPopupPopup\n"
      "expect-text SeasonalEventButtonNameText Hearts Festival\n"
      "quit\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(Stored("coins"), "500");
}

// Between two events the menu shows the last one, read-only, with the "no event" notice.
TEST_F(SeasonalEventFlow, ADateBetweenEventsShowsNoEvent) {
  Serve(BetweenEvents);
  MakePlayer("", {});
  const RunResult r = Play(std::string(OpenEvent) +
                           "expect-text SeasonalEventButtonNameText Winter Tale\n"
                           "expect-hidden SeasonalEventButtonNewEventIndicator\n"
                           "expect-visible SeasonalEventPopupFinishedInfo\n"
                           "expect-text SeasonalEventPopupFinishedInfoTitle No event\n"
                           "expect-hidden SeasonalEventPopupSkipTierButton\n"
                           "expect-hidden SeasonalEventPopupSeasonalRewardElements0\n"
                           "expect-text SeasonalEventPopupTimeLeftText ---\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("currentSeasonalEventId"), "");
}

}  // namespace
