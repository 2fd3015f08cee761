// The menu's daily row as a player meets it: the real binary, headless, the date served by a
// local time server, driven by UI scripts against the row's element names. The records keep
// their tutorial not done, so the boot shows no fortune wheel (which would use the day of the
// daily reward) and every run starts on the onboarding.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/DatedApp.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using qftest::RunResult;
using qftest::ServedDay;

// The save field that counts goods of a reward type.
std::string BalanceField(const std::string& rewardType) {
  static const std::map<std::string, std::string> fields = {{"coins", "coins"},
                                                            {"gems", "gems"},
                                                            {"booster", "boostCount"},
                                                            {"magnet", "magnetCount"},
                                                            {"doubleCoins", "doubleCoinsCount"}};
  return fields.at(rewardType);
}

// The first commands of every run: past the onboarding to the menu.
const char* ToTheMenu =
    "wait-visible OnboardingPanel 30\n"
    "tap OnboardingCloseButton\n"
    "wait-visible MenuPanel 5\n";

// The app keeps running after this, so only a signal ends it.
const char* KeepRunning = "wait-real 100000000\n";

class DailyRowFlow : public qftest::DatedApp {
 protected:
  DailyRowFlow() : DatedApp("2027-06-09") {
    daily = json::parse(qftest::ReadFile(fs::path(QF_SOURCE_DIR) / "assets/daily.json"));
  }

  std::vector<std::string> Args(const fs::path& script, bool online) const {
    std::vector<std::string> a{std::string(QF_BINARY_DIR) + "/quillfen", "--headless", "--seed",
                               "3"};
    if (online) {
      a.push_back("--time-url");
      a.push_back(server.Url("/date"));
    } else {
      a.push_back("--offline");
    }
    for (const std::string& s : {std::string("--script"), script.string(),
                                 std::string("--data-dir"), (dir / "data").string()})
      a.push_back(s);
    return a;
  }

  // Runs the app on `script` to its end. The clock follows UTC, so a day served at noon UTC is
  // that day for the app.
  RunResult Play(const std::string& script, bool online = true) {
    std::string cmd = "TZ=UTC SDL_AUDIODRIVER=dummy";
    for (const std::string& a : Args(WriteScript(script), online)) cmd += " '" + a + "'";
    return qftest::RunCommand(cmd + " 2>&1");
  }

  // Starts the app on `script` and leaves it running; its output goes to dir/output.txt.
  void Start(const std::string& script) {
    ASSERT_TRUE(app.Start(Args(WriteScript(script), true), dir / "output.txt",
                          {{"SDL_AUDIODRIVER", "dummy"}, {"TZ", "UTC"}}));
  }
  bool WaitForMarker(const fs::path& marker) { return app.WaitForMarker(marker); }
  int WaitForEnd() { return app.WaitForEnd(); }
  std::string Output() const { return qftest::ReadFile(dir / "output.txt"); }

  int StoredInt(const std::string& element) const {
    const std::string v = Stored(element);
    return v.empty() ? -99999 : std::stoi(v);
  }

  // A record made by a first launch on the served date (so it joins the seasonal event of the
  // test's days, not that of the machine's own date), its tutorial still to do, the one-time
  // promotion seen, with these stored values. Every served day lies inside one event.
  void MakeRecord(const std::map<std::string, std::string>& values) {
    const RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = Prefs();
    std::map<std::string, std::string> all = {{"tutorialDone", "false"},
                                              {"ferngrovePopupShown", "true"}};
    for (const auto& [k, v] : values) all[k] = v;
    ASSERT_TRUE(qftest::SetStoredValues(prefs, all));
    WritePrefs(prefs);
  }

  const json& RewardOption(int i) const { return daily["dailyReward"][i]; }
  const json& OfferOption(int offer, int weekDay) const {
    return daily["dailyOffers"][offer][weekDay];
  }
  // Script lines that check offer tile n (1 or 2) shows `o` as buyable.
  static std::string ExpectOffer(int n, const json& o) {
    const std::string t = "DailyOffer" + std::to_string(n);
    const bool gems = o["boughtWithGems"];
    const std::string tag = gems ? "Gems" : "Coins";
    return "expect-text " + t + "AmmountText " + std::to_string(o["ammount"].get<int>()) + "\n" +
           "expect-text " + t + "DiscountText -" +
           std::to_string(o["discountPercentage"].get<int>()) + "%\n" + "expect-visible " + t +
           tag + "Indicator\n" + "expect-hidden " + t + (gems ? "Coins" : "Gems") + "Indicator\n" +
           "expect-text " + t + tag + "PriceText " + std::to_string(o["price"].get<int>()) + "\n" +
           "expect-hidden " + t + "BoughtIndicator\n" + "expect-hidden " + t +
           "NoConnectionIndicator\n";
  }

  json daily;
};

TEST_F(DailyRowFlow, TheFirstDayGivesOptionZeroOnceAndTheNextDayOptionOne) {
  const json& zero = RewardOption(0);
  const json& one = RewardOption(1);
  const std::string zeroField = BalanceField(zero["rewardType"]);
  const std::string oneField = BalanceField(one["rewardType"]);
  MakeRecord({{"coins", "120"}, {"gems", "4"}});
  const int zeroBefore = StoredInt(zeroField);
  const ServedDay day = Serve("2027-06-09");
  const std::string amount0 = std::to_string(zero["ammount"].get<int>());
  RunResult r = Play(std::string(ToTheMenu) +
                     "wait-visible DailyRewardClaimIndicator 60\n"
                     "expect-text DailyRewardAmmountText " +
                     amount0 +
                     "\n"
                     "expect-hidden DailyRewardClaimedIndicator\n"
                     "expect-hidden DailyRewardNoConnectionIndicator\n"
                     "expect-text CoinsText 120\n"
                     "tap DailyRewardButton\n"
                     "wait 0.5\n"
                     "expect-visible DailyRewardClaimedIndicator\n"
                     "expect-hidden DailyRewardClaimIndicator\n"
                     "expect-text DailyRewardAmmountText " +
                     amount0 +
                     "\n"
                     "tap DailyRewardButton\n"
                     "wait 0.5\n"
                     "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(StoredInt("dailyRewardClaimDay"), day.yearDay);
  EXPECT_EQ(StoredInt("lastDailyRewardOption"), 0);
  EXPECT_EQ(StoredInt(zeroField), zeroBefore + zero["ammount"].get<int>()) << "paid once";

  // The same day again: claimed, and a tap pays nothing.
  r = Play(std::string(ToTheMenu) +
           "wait-visible DailyRewardClaimedIndicator 60\n"
           "expect-hidden DailyRewardClaimIndicator\n"
           "expect-text DailyRewardAmmountText " +
           amount0 +
           "\n"
           "tap DailyRewardButton\n"
           "wait 0.5\n"
           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(StoredInt(zeroField), zeroBefore + zero["ammount"].get<int>());

  // The next day: option 1.
  const int oneBefore = StoredInt(oneField);
  const ServedDay next = Serve("2027-06-10");
  r = Play(std::string(ToTheMenu) +
           "wait-visible DailyRewardClaimIndicator 60\n"
           "expect-text DailyRewardAmmountText " +
           std::to_string(one["ammount"].get<int>()) +
           "\n"
           "tap DailyRewardButton\n"
           "wait 0.5\n"
           "expect-visible DailyRewardClaimedIndicator\n"
           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(StoredInt("dailyRewardClaimDay"), next.yearDay);
  EXPECT_EQ(StoredInt("lastDailyRewardOption"), 1);
  EXPECT_EQ(StoredInt(oneField), oneBefore + one["ammount"].get<int>());
}

struct WeekdayCase {
  const char* name;
  const char* day;
  int option;
};

class DailyOfferWeekday : public DailyRowFlow, public ::testing::WithParamInterface<WeekdayCase> {};

TEST_P(DailyOfferWeekday, BothOffersSellTheOptionOfTheDayOfTheWeek) {
  const WeekdayCase& c = GetParam();
  const ServedDay day = Serve(c.day);
  ASSERT_EQ(day.weekDay, c.option);
  MakeRecord({});
  const RunResult r = Play(std::string(ToTheMenu) +
                           "wait-hidden DailyOffer1NoConnectionIndicator 60\n"
                           "wait-hidden DailyOffer2NoConnectionIndicator 60\n" +
                           ExpectOffer(1, OfferOption(0, c.option)) +
                           ExpectOffer(2, OfferOption(1, c.option)) + "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Days, DailyOfferWeekday,
                         ::testing::Values(WeekdayCase{"sunday", "2027-06-06", 0},
                                           WeekdayCase{"saturday", "2027-06-12", 6}),
                         [](const ::testing::TestParamInfo<WeekdayCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(DailyRowFlow, BuyingOneDailyOfferLeavesTheOtherBuyable) {
  const ServedDay day = Serve("2027-06-09");
  const json& first = OfferOption(0, day.weekDay);
  const json& second = OfferOption(1, day.weekDay);
  MakeRecord({{"coins", "20000"}, {"gems", "900"}});
  std::map<std::string, int> expected;
  for (const char* f : {"coins", "gems", "boostCount", "magnetCount", "doubleCoinsCount"})
    expected[f] = StoredInt(f);
  RunResult r = Play(std::string(ToTheMenu) + "wait-hidden DailyOffer1NoConnectionIndicator 60\n" +
                     "wait-hidden DailyOffer2NoConnectionIndicator 60\n" +
                     "tap DailyOffer1Button\n"
                     "wait 0.5\n"
                     "expect-visible DailyOffer1BoughtIndicator\n"
                     "expect-hidden DailyOffer1CoinsIndicator\n"
                     "expect-hidden DailyOffer1GemsIndicator\n" +
                     ExpectOffer(2, second) + "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(StoredInt("dailyOffer1ClaimDay"), day.yearDay);
  EXPECT_EQ(StoredInt("dailyOffer2ClaimDay"), 0);
  expected[first["boughtWithGems"] ? "gems" : "coins"] -= first["price"].get<int>();
  expected[BalanceField(first["rewardType"])] += first["ammount"].get<int>();
  for (const auto& [field, value] : expected) EXPECT_EQ(StoredInt(field), value) << field;

  // Next launch, same day: the first stays bought, the second still sells and then is bought.
  r = Play(std::string(ToTheMenu) + "wait-visible DailyOffer1BoughtIndicator 60\n" +
           "wait-hidden DailyOffer2NoConnectionIndicator 60\n" + ExpectOffer(2, second) +
           "tap DailyOffer1Button\n"
           "tap DailyOffer2Button\n"
           "wait 0.5\n"
           "expect-visible DailyOffer1BoughtIndicator\n"
           "expect-visible DailyOffer2BoughtIndicator\n"
           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(StoredInt("dailyOffer2ClaimDay"), day.yearDay);
  expected[second["boughtWithGems"] ? "gems" : "coins"] -= second["price"].get<int>();
  expected[BalanceField(second["rewardType"])] += second["ammount"].get<int>();
  for (const auto& [field, value] : expected) EXPECT_EQ(StoredInt(field), value) << field;
}

TEST_F(DailyRowFlow, TooFewCoinsOpensTheCoinsShopAndKeepsTheOffer) {
  // The first day of the week on which the first offer costs coins.
  int weekDay = 0;
  while (weekDay < 7 && OfferOption(0, weekDay)["boughtWithGems"].get<bool>()) ++weekDay;
  ASSERT_LT(weekDay, 7) << "no daily offer in coins";
  const ServedDay day = Serve("2027-06-" + std::string(weekDay + 6 < 10 ? "0" : "") +
                              std::to_string(weekDay + 6));  // 6 June 2027 is a Sunday
  ASSERT_EQ(day.weekDay, weekDay);
  const json& offer = OfferOption(0, weekDay);
  const std::string coins = std::to_string(offer["price"].get<int>() - 1);
  MakeRecord({{"coins", coins}});
  const RunResult r = Play(std::string(ToTheMenu) +
                           "wait-visible DailyOffer1CoinsIndicator 60\n"
                           "tap DailyOffer1Button\n"
                           "wait-visible CoinsShopPopupPopup 5\n"
                           "wait 1\n"
                           "expect-hidden GemsShopPopupPopup\n"
                           "expect-hidden ShopPopupPopup\n"
                           "tap CoinsShopPopupCloseButton\n"
                           "wait 1\n"
                           "expect-hidden CoinsShopPopupPopup\n"
                           "expect-hidden ShopPopupPopup\n"
                           "expect-text CoinsText " +
                           coins + "\n" + ExpectOffer(1, offer) + "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("coins"), coins);
  EXPECT_EQ(StoredInt("dailyOffer1ClaimDay"), 0);
}

// The time server fails until the app shows the no-connection look (a screenshot is the
// handshake), then answers: the row takes its normal look by itself, in the same run.
TEST_F(DailyRowFlow, OfflineShowsQuestionMarksThenTheNormalLookOnceTheServerAnswers) {
  answering = false;
  const ServedDay day = Serve("2027-06-09");
  MakeRecord({{"coins", "300"}});
  const fs::path marker = dir / "offline.png";
  Start(std::string(ToTheMenu) +
        "wait-visible DailyRewardNoConnectionIndicator 60\n"
        "wait 1\n"
        "expect-visible DailyRewardNoConnectionIndicator\n"
        "expect-text DailyRewardAmmountText ?\n"
        "expect-hidden DailyRewardClaimIndicator\n"
        "expect-hidden DailyRewardClaimedIndicator\n"
        "expect-visible DailyOffer1NoConnectionIndicator\n"
        "expect-visible DailyOffer2NoConnectionIndicator\n"
        "expect-text DailyOffer1AmmountText ?\n"
        "expect-text DailyOffer1DiscountText ?\n"
        "expect-text DailyOffer2AmmountText ?\n"
        "expect-hidden DailyOffer1CoinsIndicator\n"
        "expect-hidden DailyOffer1GemsIndicator\n"
        "tap DailyRewardButton\n"
        "tap DailyOffer1Button\n"
        "wait 0.5\n"
        "expect-text CoinsText 300\n"
        "screenshot " +
        marker.string() +
        "\n"
        "wait-visible DailyRewardClaimIndicator 120\n"
        "wait-hidden DailyOffer1NoConnectionIndicator 120\n"
        "wait-hidden DailyOffer2NoConnectionIndicator 120\n"
        "expect-hidden DailyRewardNoConnectionIndicator\n"
        "expect-text DailyRewardAmmountText " +
        std::to_string(RewardOption(0)["ammount"].get<int>()) + "\n" +
        ExpectOffer(1, OfferOption(0, day.weekDay)) + ExpectOffer(2, OfferOption(1, day.weekDay)) +
        "quit\n");
  ASSERT_TRUE(WaitForMarker(marker)) << Output();
  EXPECT_EQ(StoredInt("dailyRewardClaimDay"), 0);
  EXPECT_EQ(StoredInt("dailyOffer1ClaimDay"), 0);
  answering = true;
  const int status = WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                             << Output();
}

// Killed from outside right after the tap, without any quit or pause to write the store: the
// claim and its goods are on disk, and the next launch does not pay again.
TEST_F(DailyRowFlow, ASigkillRightAfterAClaimKeepsTheClaimAndTheGoods) {
  const json& zero = RewardOption(0);
  const std::string field = BalanceField(zero["rewardType"]);
  MakeRecord({{"coins", "7"}});
  const int before = StoredInt(field);
  const ServedDay day = Serve("2027-06-09");
  const fs::path marker = dir / "claimed.png";
  Start(std::string(ToTheMenu) +
        "wait-visible DailyRewardClaimIndicator 60\n"
        "tap DailyRewardButton\n"
        "screenshot " +
        marker.string() + "\n" + KeepRunning);
  ASSERT_TRUE(WaitForMarker(marker)) << Output();
  ASSERT_TRUE(app.Signal(SIGKILL));
  const int status = WaitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status << "\n"
                                                                  << Output();
  EXPECT_EQ(StoredInt("dailyRewardClaimDay"), day.yearDay) << Prefs();
  EXPECT_EQ(StoredInt("lastDailyRewardOption"), 0);
  EXPECT_EQ(StoredInt(field), before + zero["ammount"].get<int>());

  const RunResult r = Play(std::string(ToTheMenu) +
                           "wait-visible DailyRewardClaimedIndicator 60\n"
                           "tap DailyRewardButton\n"
                           "wait 0.5\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(StoredInt(field), before + zero["ammount"].get<int>());
}

// The same for a daily offer: the price taken, the goods given and the day stored survive, and
// the next launch shows it bought.
TEST_F(DailyRowFlow, ASigkillRightAfterAPurchaseKeepsThePurchase) {
  const ServedDay day = Serve("2027-06-09");
  const json& offer = OfferOption(1, day.weekDay);
  MakeRecord({{"coins", "20000"}, {"gems", "900"}});
  std::map<std::string, int> expected;
  for (const char* f : {"coins", "gems", "boostCount", "magnetCount", "doubleCoinsCount"})
    expected[f] = StoredInt(f);
  expected[offer["boughtWithGems"] ? "gems" : "coins"] -= offer["price"].get<int>();
  expected[BalanceField(offer["rewardType"])] += offer["ammount"].get<int>();
  const fs::path marker = dir / "bought.png";
  Start(std::string(ToTheMenu) +
        "wait-hidden DailyOffer2NoConnectionIndicator 60\n"
        "tap DailyOffer2Button\n"
        "screenshot " +
        marker.string() + "\n" + KeepRunning);
  ASSERT_TRUE(WaitForMarker(marker)) << Output();
  ASSERT_TRUE(app.Signal(SIGKILL));
  const int status = WaitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status << "\n"
                                                                  << Output();
  EXPECT_EQ(StoredInt("dailyOffer2ClaimDay"), day.yearDay) << Prefs();
  EXPECT_EQ(StoredInt("dailyOffer1ClaimDay"), 0);
  for (const auto& [field, value] : expected) EXPECT_EQ(StoredInt(field), value) << field;

  const RunResult r = Play(std::string(ToTheMenu) +
                           "wait-visible DailyOffer2BoughtIndicator 60\n"
                           "tap DailyOffer2Button\n"
                           "wait 0.5\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const auto& [field, value] : expected) EXPECT_EQ(StoredInt(field), value) << field;
}

}  // namespace
