// The daily reward and the two daily offers over a network clock set by hand: which option they
// show, what a claim or a purchase pays and stores, and that the day comes from the network.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Managers/TimeManager.h"
#include "UI/Daily/DailyOffer.h"
#include "UI/Daily/DailyReward.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Economy/EconomyFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/ScopedTimeZone.h"

using namespace qf;

namespace {

class DailyTest : public EconomyFixture {
 protected:
  qftest::FakeHttpTransport http;

  // The sites the clock asks: none here, so the date stays unknown until a test sets it.
  virtual std::vector<std::string> Sites() const { return {}; }

  TimeManager* MakeTime(GameObject& object) override {
    return object.AddComponent<TimeManager>(Sites(), qf::HttpOptions{}, &http);
  }

  // The network answered `at` just now.
  void NetworkSays(DateTime at) {
    time->loadedDateTime = at;
    time->realTimeFromStartupToLoad = static_cast<float>(Time::RealtimeSinceStartup());
  }
  void NetworkLost() { time->loadedDateTime = DateTimeMinValue; }

  DailyReward* Reward(int cycle = 7) {
    GameObject& g = *scene->CreateGameObject("DailyReward");
    DailyReward* r = g.AddComponent<DailyReward>(*shop, *time, *save, *vault);
    for (int i = 0; i < cycle; ++i) r->dailyRewardOptions.push_back({RewardType::coins, 100 + i});
    r->image = g.CreateChild("Image")->AddComponent<Image>();
    r->ammountText = g.CreateChild("Ammount")->AddComponent<Text>();
    r->claimIndicator = g.CreateChild("Claim");
    r->claimedIndicator = g.CreateChild("Claimed");
    r->noConnectionIndicator = g.CreateChild("NoConnection");
    return r;
  }

  // Sunday's option gives 10 coins' worth, Monday's 11 … Saturday's 16; Wednesday's costs gems.
  DailyOffer* Offer(int id) {
    GameObject& g = *scene->CreateGameObject("DailyOffer" + std::to_string(id));
    DailyOffer* o = g.AddComponent<DailyOffer>(*shop, *time, *save, *vault);
    o->dailyOfferId = id;
    for (int d = 0; d < 7; ++d)
      o->dailyOfferOptions.push_back({RewardType::magnet, 10 + d, 300, d == 3, 30});
    o->image = g.CreateChild("Image")->AddComponent<Image>();
    o->ammountText = g.CreateChild("Ammount")->AddComponent<Text>();
    o->discountText = g.CreateChild("Discount")->AddComponent<Text>();
    o->coinsIndicator = g.CreateChild("CoinsTag");
    o->gemsIndicator = g.CreateChild("GemsTag");
    o->boughtIndicator = g.CreateChild("Bought");
    o->noConnectionIndicator = g.CreateChild("NoConnection");
    o->coinsPriceText = g.CreateChild("CoinsPrice")->AddComponent<Text>();
    o->gemsPriceText = g.CreateChild("GemsPrice")->AddComponent<Text>();
    return o;
  }

  static std::string Markers(
      std::initializer_list<std::pair<const Ref<GameObject>*, const char*>> m) {
    std::string s;
    for (const auto& [g, word] : m)
      if (*g && (*g)->ActiveSelf()) s += std::string(s.empty() ? "" : " ") + word;
    return s;
  }
  // "<amount> <markers>", e.g. "100 claim".
  static std::string Look(const DailyReward* r) {
    return r->ammountText->GetText() + " " +
           Markers({{&r->claimIndicator, "claim"},
                    {&r->claimedIndicator, "claimed"},
                    {&r->noConnectionIndicator, "offline"}});
  }
  static std::string Look(const DailyOffer* o) {
    return o->ammountText->GetText() + " " + o->discountText->GetText() + " " +
           Markers({{&o->coinsIndicator, "coins"},
                    {&o->gemsIndicator, "gems"},
                    {&o->boughtIndicator, "bought"},
                    {&o->noConnectionIndicator, "offline"}});
  }
  int Coins() const { return vault->GetCurrency(Currency::coins); }
  // An initialisation waits for the clock's update, which ends on a later frame.
  void Settle() { engine.RunFrames(3); }
  // Runs simulated real time forward by `seconds`.
  void RunFor(double seconds) {
    const double until = Time::RealtimeSinceStartup() + seconds;
    while (Time::RealtimeSinceStartup() < until) engine.Frame();
  }
  void Resume() {
    engine.NotifyPause(true);
    engine.NotifyPause(false);
  }
};

// Day 5 of 2026 is Monday 5 January.
constexpr int Day5 = 5;

// --- the daily reward ---

TEST_F(DailyTest, ANewRecordClaimsOptionZeroThenOptionOneTheNextDay) {
  NetworkSays(Day(2026, 1, 5, 12));
  DailyReward* r = Reward();
  Settle();
  EXPECT_EQ(Look(r), "100 claim");
  const int before = Coins();
  const Writes w = Observe([&] { r->OnClick(); });
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_EQ(Look(r), "100 claimed");
  EXPECT_EQ(save->DailyRewardClaimDay(), Day5);
  EXPECT_EQ(save->LastDailyRewardOption(), 0);
  // On disk at once: a kill right after the tap keeps both the claim and the coins.
  EXPECT_TRUE(w.local && w.flushed) << testing::PrintToString(w);
  r->OnClick();
  EXPECT_EQ(Coins(), before + 100) << "a second tap pays again";

  NetworkSays(Day(2026, 1, 6, 9));
  r->StartRoutine(r->Init());
  Settle();
  EXPECT_EQ(Look(r), "101 claim");
}

struct StoredCase {
  const char* name;
  int cycle;
  int lastOption;
  int claimDay;
  DateTime today;
  const char* look;  // the amount names the option: 100 + index
};

class DailyRewardStoredTest : public DailyTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(DailyRewardStoredTest, ShowsTheOptionTheStoredDaysName) {
  const StoredCase& c = GetParam();
  save->SetLastDailyRewardOption(c.lastOption);
  save->SetDailyRewardClaimDay(c.claimDay);
  NetworkSays(c.today);
  DailyReward* r = Reward(c.cycle);
  Settle();
  EXPECT_EQ(Look(r), c.look);
  // Whatever is shown as claimed pays nothing.
  const int before = Coins();
  r->OnClick();
  if (std::string(c.look).find("claimed") != std::string::npos) {
    EXPECT_EQ(Coins(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRewardStoredTest,
    testing::Values(
        StoredCase{"last_option_wraps_to_zero", 7, 6, 4, DailyTest::Day(2026, 1, 5), "100 claim"},
        StoredCase{"missed_days_do_not_reset", 7, 2, 10, DailyTest::Day(2026, 1, 15), "103 claim"},
        StoredCase{"claimed_today_shows_the_last_claim", 7, 3, Day5, DailyTest::Day(2026, 1, 5, 23),
                   "103 claimed"},
        StoredCase{"same_day_of_the_next_year_reads_claimed", 7, 1, 100,
                   DailyTest::Day(2027, 4, 10), "101 claimed"},
        // The wheel used the day before any claim: nothing names an option.
        StoredCase{"wheel_first_on_a_new_record", 7, -1, Day5, DailyTest::Day(2026, 1, 5),
                   "100 claimed"},
        StoredCase{"index_beyond_a_shortened_cycle_used_today", 3, 5, Day5,
                   DailyTest::Day(2026, 1, 5), "100 claimed"},
        StoredCase{"index_beyond_a_shortened_cycle_counts_as_none", 3, 5, 4,
                   DailyTest::Day(2026, 1, 5), "100 claim"}),
    [](const testing::TestParamInfo<StoredCase>& i) { return std::string(i.param.name); });

// A claim and a purchase each are one change of the record: the day and the goods (and the
// price) encoded, stored and uploaded once, on disk when the tap returns.
TEST_F(DailyTest, AClaimAndAnOfferPurchaseAreEachOneSave) {
  NetworkSays(Day(2026, 1, 5, 12));  // Monday: 11 magnets for 300 coins
  DailyReward* r = Reward();
  DailyOffer* o = Offer(0);
  Settle();
  save->state.coins = 300;
  struct Case {
    const char* name;
    std::function<void()> tap;
  };
  for (const Case& c : {Case{"daily_reward_claim", [&] { r->OnClick(); }},
                        Case{"daily_offer_purchase", [&] { o->OnClick(); }}}) {
    SCOPED_TRACE(c.name);
    SaveManager::StorageCounts counts;
    const Writes w = Observe([&] { counts = CountStorage(*save, c.tap); });
    EXPECT_EQ(counts, OneSaveUploadedAndFlushed);
    EXPECT_EQ(w, LocalCloudFlush);
  }
  EXPECT_EQ(save->DailyRewardClaimDay(), Day5);
  EXPECT_EQ(save->DailyOffer1ClaimDay(), Day5);
  EXPECT_EQ(Coins(), 100) << "300 + the claimed 100 - the offer's 300";
}

TEST_F(DailyTest, ADayUsedAfterTheScreenOpenedIsNotClaimedAgain) {
  NetworkSays(Day(2026, 1, 5, 12));
  DailyReward* r = Reward();
  Settle();
  ASSERT_EQ(Look(r), "100 claim");
  // The wheel is shown meanwhile and marks the day.
  save->SetDailyRewardClaimDay(Day5);
  const int before = Coins();
  r->OnClick();
  Settle();
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(save->LastDailyRewardOption(), -1);
  EXPECT_EQ(Look(r), "100 claimed");
}

TEST_F(DailyTest, ADayUsedAfterTheScreenOpenedShowsClaimedWithoutATap) {
  NetworkSays(Day(2026, 1, 5, 12));
  DailyReward* r = Reward();
  Settle();
  ASSERT_EQ(Look(r), "100 claim");
  save->SetLastDailyRewardOption(2);
  save->SetDailyRewardClaimDay(Day5);  // the wheel, shown over the menu
  const int before = Coins();
  Settle();
  EXPECT_EQ(Look(r), "102 claimed") << "option 2, the one claimed last";
  EXPECT_FALSE(r->canBeClaimed);
  r->OnClick();
  Settle();
  EXPECT_EQ(Coins(), before);
}

TEST_F(DailyTest, AClaimAfterMidnightIsStoredForTheNewDay) {
  NetworkSays(Day(2026, 1, 5, 23, 59));
  DailyReward* r = Reward();
  Settle();
  ASSERT_EQ(Look(r), "100 claim");
  // Two minutes of real time pass with the screen open.
  time->realTimeFromStartupToLoad -= 120.f;
  r->OnClick();
  EXPECT_EQ(save->DailyRewardClaimDay(), Day5 + 1);
  EXPECT_EQ(save->LastDailyRewardOption(), 0);
}

TEST_F(DailyTest, UnknownDateShowsNoConnectionAndRecoversWhenTheNetworkAnswers) {
  DailyReward* r = Reward();
  DailyOffer* o = Offer(0);
  Settle();
  EXPECT_EQ(Look(r), "? offline");
  EXPECT_EQ(Look(o), "? ? offline");
  const int before = Coins();
  r->OnClick();
  o->OnClick();
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(save->DailyRewardClaimDay(), 0);
  EXPECT_EQ(save->DailyOffer1ClaimDay(), 0);

  // The device's clock plays no part: only the network's answer makes the day known.
  NetworkSays(Day(2026, 1, 5, 12));
  Settle();
  EXPECT_EQ(Look(r), "100 claim");
  EXPECT_EQ(Look(o), "11 -30% coins");
}

// --- the daily offers ---

struct WeekdayCase {
  const char* name;
  DateTime day;
  const char* look;
};

class DailyOfferWeekdayTest : public DailyTest, public testing::WithParamInterface<WeekdayCase> {};

TEST_P(DailyOfferWeekdayTest, SellsTheOptionOfTheDayOfTheWeek) {
  NetworkSays(GetParam().day);
  DailyOffer* o = Offer(0);
  Settle();
  EXPECT_EQ(Look(o), GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailyOfferWeekdayTest,
    testing::Values(WeekdayCase{"sunday", DailyTest::Day(2026, 1, 4), "10 -30% coins"},
                    WeekdayCase{"wednesday_in_gems", DailyTest::Day(2026, 1, 7), "13 -30% gems"},
                    WeekdayCase{"saturday", DailyTest::Day(2026, 1, 10, 23, 30), "16 -30% coins"}),
    [](const testing::TestParamInfo<WeekdayCase>& i) { return std::string(i.param.name); });

TEST_F(DailyTest, AnOfferPaysOnlyWithTheFullPriceAndOnlyOnce) {
  NetworkSays(Day(2026, 1, 5, 12));  // Monday: 11 magnets for 300 coins
  DailyOffer* first = Offer(0);
  DailyOffer* second = Offer(1);
  Settle();
  save->state.coins = 299;
  const int magnets = vault->GetSessionEffectCount(SessionEffect::Magnet);
  first->OnClick();
  EXPECT_EQ(Coins(), 299);
  EXPECT_EQ(Look(first), "11 -30% coins");
  EXPECT_EQ(save->DailyOffer1ClaimDay(), 0);

  save->state.coins = 300;
  const Writes w = Observe([&] { first->OnClick(); });
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(vault->GetSessionEffectCount(SessionEffect::Magnet), magnets + 11);
  EXPECT_EQ(Look(first), "11 -30% bought");
  EXPECT_EQ(save->DailyOffer1ClaimDay(), Day5);
  EXPECT_TRUE(w.local && w.flushed) << testing::PrintToString(w);
  save->state.coins = 600;
  first->OnClick();
  EXPECT_EQ(Coins(), 600) << "a second tap takes the price again";

  // The other offer keeps its own day.
  EXPECT_EQ(Look(second), "11 -30% coins");
  second->OnClick();
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(save->DailyOffer2ClaimDay(), Day5);
  EXPECT_EQ(save->DailyOffer1ClaimDay(), Day5);
}

TEST_F(DailyTest, AnOfferLeftOpenOverMidnightShowsTheNewDayInsteadOfSelling) {
  NetworkSays(Day(2026, 1, 5, 23, 59));
  DailyOffer* o = Offer(0);
  Settle();
  ASSERT_EQ(Look(o), "11 -30% coins");
  time->realTimeFromStartupToLoad -= 120.f;
  save->state.coins = 1000;
  o->OnClick();
  Settle();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Look(o), "12 -30% coins");
  o->OnClick();
  EXPECT_EQ(Coins(), 700);
  EXPECT_EQ(save->DailyOffer1ClaimDay(), Day5 + 1);
}

TEST_F(DailyTest, ABoughtOfferStaysBoughtThatDayAndSellsAgainTheNext) {
  save->SetDailyOffer2ClaimDay(Day5);
  NetworkSays(Day(2026, 1, 5, 8));
  DailyOffer* o = Offer(1);
  Settle();
  EXPECT_EQ(Look(o), "11 -30% bought");
  NetworkSays(Day(2026, 1, 6, 8));
  o->StartRoutine(o->Init());
  Settle();
  EXPECT_EQ(Look(o), "12 -30% coins");
}

// --- the row over a day and a network that fails ---

TEST_F(DailyTest, AClaimedRewardAndABoughtOfferSellAgainOnceMidnightPasses) {
  NetworkSays(Day(2026, 1, 5, 23, 59));  // Monday
  DailyReward* r = Reward();
  DailyOffer* o = Offer(0);
  Settle();
  save->state.coins = 1000;
  r->OnClick();
  o->OnClick();
  ASSERT_EQ(Look(r), "100 claimed");
  ASSERT_EQ(Look(o), "11 -30% bought");
  RunFor(50);
  EXPECT_EQ(Look(r), "100 claimed") << "still Monday";
  RunFor(11);  // Tuesday, 00:00:01, without a reload
  EXPECT_EQ(Look(r), "101 claim");
  EXPECT_EQ(Look(o), "12 -30% coins");
}

TEST_F(DailyTest, AResumeReadsTheDayAgain) {
  NetworkSays(Day(2026, 1, 5, 23, 59));
  DailyReward* r = Reward();
  DailyOffer* o = Offer(0);
  Settle();
  r->OnClick();
  ASSERT_EQ(Look(r), "100 claimed");
  // Two minutes in the background, which the frames did not see.
  time->realTimeFromStartupToLoad -= 120.f;
  Resume();
  EXPECT_EQ(Look(r), "101 claim");
  EXPECT_EQ(Look(o), "12 -30% coins");
}

// Three sites that refuse every request at once, as without a network.
class DailyOfflineTest : public DailyTest {
 protected:
  std::vector<std::string> Sites() const override {
    return {"https://a.test/", "https://b.test/", "https://c.test/"};
  }
  qftest::ScopedTimeZone utc{"UTC"};
};

TEST_F(DailyOfflineTest, TheRowOfflineAsksNoMoreThanTheClocksOwnRetries) {
  DailyReward* r = Reward();
  DailyOffer* first = Offer(0);
  DailyOffer* second = Offer(1);
  RunFor(10);
  // Passes of three requests at about 0, 1, 3 and 7 s: the clock's own, whatever the row does.
  EXPECT_EQ(http.Count(), 12);
  EXPECT_EQ(http.maxInFlight, 1);
  EXPECT_EQ(Look(r), "? offline");
  EXPECT_EQ(Look(first), "? ? offline");
  EXPECT_EQ(Look(second), "? ? offline");

  // The network is back: the next retry (at about 15 s) answers and the row takes its look.
  http.answer = [](const std::string&) {
    return qftest::FakeHttpTransport::Dated("Mon, 05 Jan 2026 12:00:00 GMT");
  };
  RunFor(6);
  EXPECT_EQ(http.Count(), 13);
  EXPECT_EQ(Look(r), "100 claim");
  EXPECT_EQ(Look(first), "11 -30% coins");
  EXPECT_EQ(Look(second), "11 -30% coins");
  RunFor(60);
  EXPECT_EQ(http.Count(), 13);
}

TEST_F(DailyOfflineTest, ANetworkChangeBringsTheRowBackWithoutWaitingForTheRetry) {
  DailyReward* r = Reward();
  RunFor(10);  // the next retry is due at about 15 s
  ASSERT_EQ(Look(r), "? offline");
  http.answer = [](const std::string&) {
    return qftest::FakeHttpTransport::Dated("Mon, 05 Jan 2026 12:00:00 GMT");
  };
  qf::ReportNetworkChange();
  Settle();
  EXPECT_EQ(Look(r), "100 claim");
}

}  // namespace
