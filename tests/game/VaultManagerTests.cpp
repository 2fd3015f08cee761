/*
 * Drives a vault built on a fresh save manager and checks three things together: the values its
 * calls return, the notifications it raises, and what reaches the stored save. The fixture turns
 * each notification into a short text in one shared list, so a comparison covers the values and
 * their order at once. A run opened by StartCollectingSessionCoins adds a second total that
 * follows coin credits only, and its notification comes after the one for the balance. Tests that
 * set balances write straight into the save state, which raises no notification, and then go
 * through the vault.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Managers/VaultManager.h"
#include "SaveTestSupport.h"

namespace {

// Records every notification of the vault in order, with what a listener reads back at that time.
class VaultTest : public SaveFixture {
 protected:
  SaveManager* save = nullptr;
  VaultManager* vault = nullptr;
  std::vector<std::string> events;

  void SetUp() override {
    save = CreateManager();
    vault = scene->CreateGameObject("Vault")->AddComponent<VaultManager>(*save);
    vault->OnCoinsUpdate.Add([this](int v) { events.push_back("coins " + std::to_string(v)); });
    vault->OnGemsUpdate.Add([this](int v) { events.push_back("gems " + std::to_string(v)); });
    vault->OnSessionCoinsUpdate.Add(
        [this](int v) { events.push_back("session " + std::to_string(v)); });
    // The effect is logged as its integer value, followed by the count: "effect 1 5" reads as
    // effect 1 now standing at 5.
    vault->OnSessionEffectUpdate.Add([this](SessionEffect e, int v) {
      events.push_back("effect " + std::to_string(static_cast<int>(e)) + " " + std::to_string(v));
    });
  }
  using Events = std::vector<std::string>;
};

TEST_F(VaultTest, PublishesItself) { EXPECT_EQ(VaultManager::instance, vault); }

TEST_F(VaultTest, SmallCoinCreditInARunNotifiesBalanceThenSessionAndStoresNothing) {
  save->state.coins = 10;
  vault->StartCollectingSessionCoins();
  vault->AddCurrency(Currency::coins, 4);
  // Only the second credit is observed for writes; the first still shows in the events. The
  // balance goes 10, 14, 15 while the session total goes 0, 4, 5.
  Writes w = Observe([&] { EXPECT_EQ(vault->AddCurrency(Currency::coins, 1), 15); });
  EXPECT_EQ(w, NoWrite);
  EXPECT_EQ(events, (Events{"coins 14", "session 4", "coins 15", "session 5"}));
  EXPECT_EQ(vault->SessionCoins(), 5);
}

TEST_F(VaultTest, CreditOutsideARunKeepsTheLastRunsTotal) {
  vault->StartCollectingSessionCoins();
  vault->AddCurrency(Currency::coins, 7);
  vault->EndCollectingSessionCoins();
  // Drops the run's own notifications, so the comparison sees just the credit made after the run
  // ended.
  events.clear();
  vault->AddCurrency(Currency::coins, 3);
  EXPECT_EQ(events, (Events{"coins 10"}));
  EXPECT_EQ(vault->SessionCoins(), 7);
}

TEST_F(VaultTest, GemsNeverCountAsSessionCoins) {
  vault->StartCollectingSessionCoins();
  // Five gems are stored at once, locally and in the cloud, although a one-coin credit in a run is
  // not stored.
  Writes w = Observe([&] { vault->AddCurrency(Currency::gems, 5); });
  EXPECT_EQ(w, LocalCloud);
  EXPECT_EQ(events, (Events{"gems 5"}));
  EXPECT_EQ(vault->SessionCoins(), 0);
}

TEST_F(VaultTest, ListenersSeeTheRecordAlreadyChangedAndSaved) {
  std::string storedAtNotice;
  // The stored text is read inside the notification. If the vault notified before saving, this
  // would catch the older text and differ from the save string compared below.
  vault->OnCoinsUpdate.Add([&](int) { storedAtNotice = Prefs().GetString(SaveManager::SaveKey); });
  vault->AddCurrency(Currency::coins, 60);
  EXPECT_EQ(storedAtNotice, save->GetSaveString());
  EXPECT_EQ(vault->GetCurrency(Currency::coins), 60);
}

TEST_F(VaultTest, NegativeCoinCreditInARunCountsToo) {
  save->state.coins = 100;
  vault->StartCollectingSessionCoins();
  // The session total has no floor at zero: from 0 it goes to -30, while the balance goes from 100
  // to 70.
  vault->AddCurrency(Currency::coins, -30);
  EXPECT_EQ(events, (Events{"coins 70", "session -30"}));
}

TEST_F(VaultTest, FailedSubtractRaisesNothing) {
  save->state.coins = 20;
  vault->StartCollectingSessionCoins();
  // One more than the balance of 20, the smallest amount that must fail.
  EXPECT_FALSE(vault->SubtractCurrency(Currency::coins, 21));
  EXPECT_FALSE(vault->SubtractSessionEffect(SessionEffect::Booster, 1));
  // The smallest int has no negation: it would pass any balance check and drive the balance
  // below zero.
  EXPECT_FALSE(vault->SubtractCurrency(Currency::coins, std::numeric_limits<int>::min()));
  EXPECT_FALSE(
      vault->SubtractSessionEffect(SessionEffect::Booster, std::numeric_limits<int>::min()));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(vault->GetCurrency(Currency::coins), 20);
  EXPECT_EQ(vault->GetSessionEffectCount(SessionEffect::Booster), 0);
}

TEST_F(VaultTest, SubtractRaisesTheReducedBalanceAndLeavesSessionCoins) {
  save->state.coins = 20;
  save->state.gems = 9;
  vault->StartCollectingSessionCoins();
  vault->AddCurrency(Currency::coins, 2);
  events.clear();
  // The balance goes 20 + 2 - 12 = 10, yet the session total stays at the 2 coins collected:
  // spending does not reduce it.
  EXPECT_TRUE(vault->SubtractCurrency(Currency::coins, 12));
  EXPECT_TRUE(vault->SubtractCurrency(Currency::gems, 9));
  EXPECT_EQ(events, (Events{"coins 10", "gems 0"}));
  EXPECT_EQ(vault->SessionCoins(), 2);
}

TEST_F(VaultTest, SessionEffectCountsAreNotified) {
  save->state.magnetCount = 2;
  vault->AddSessionEffect(SessionEffect::Magnet, 3);
  EXPECT_TRUE(vault->SubtractSessionEffect(SessionEffect::Magnet, 4));
  // An effect outside the listed ones still notifies, with -1 as its count. An unlisted currency,
  // by contrast, raises nothing.
  vault->AddSessionEffect(static_cast<SessionEffect>(7), 1);
  EXPECT_EQ(events, (Events{"effect 1 5", "effect 1 1", "effect 7 -1"}));
  EXPECT_EQ(vault->GetSessionEffectCount(SessionEffect::Magnet), 1);
}

TEST_F(VaultTest, StartingARunResetsSessionCoinsEvenWhenNeverRead) {
  vault->StartCollectingSessionCoins();
  vault->AddCurrency(Currency::coins, 9);
  vault->StartCollectingSessionCoins();
  EXPECT_EQ(vault->SessionCoins(), 0);
  EXPECT_TRUE(vault->inSession);
}

TEST_F(VaultTest, UnlistedCurrencyRaisesNothing) {
  EXPECT_EQ(vault->AddCurrency(static_cast<Currency>(4), 10), -1);
  EXPECT_EQ(vault->GetCurrency(static_cast<Currency>(4)), -1);
  EXPECT_TRUE(events.empty());
}

// A credit past the largest int leaves the largest int, for every balance and count the vault
// adds to; a debit past the smallest leaves the smallest. What is stored is what is shown.
TEST_F(VaultTest, BalancesAndCountsHoldAtTheEndsOfTheirRangeInsteadOfWrapping) {
  constexpr int Max = std::numeric_limits<int>::max();
  constexpr int Min = std::numeric_limits<int>::min();
  struct Case {
    const char* label;
    // Points into the live save state, so a step can set the starting value without a notification
    // and then compare the stored number with the returned one.
    int* field;
    std::function<int(int)> add;
  };
  const Case cases[] = {
      {"coins", &save->state.coins, [&](int n) { return vault->AddCurrency(Currency::coins, n); }},
      {"gems", &save->state.gems, [&](int n) { return vault->AddCurrency(Currency::gems, n); }},
      {"booster", &save->state.boostCount,
       [&](int n) {
         vault->AddSessionEffect(SessionEffect::Booster, n);
         return vault->GetSessionEffectCount(SessionEffect::Booster);
       }},
      {"magnet", &save->state.magnetCount,
       [&](int n) {
         vault->AddSessionEffect(SessionEffect::Magnet, n);
         return vault->GetSessionEffectCount(SessionEffect::Magnet);
       }},
      {"doubleCoins", &save->state.doubleCoinsCount,
       [&](int n) {
         vault->AddSessionEffect(SessionEffect::DoubleCoins, n);
         return vault->GetSessionEffectCount(SessionEffect::DoubleCoins);
       }},
  };
  // From 2147483600 there are 47 left to the largest int: 46 stops one short, 47 lands on it and
  // 50 would pass it by 3. On the other side, Min + 10 - 50 would fall 40 below the smallest.
  const int steps[][3] = {
      // balance, amount, result
      {2147483600, 46, Max - 1}, {2147483600, 47, Max}, {2147483600, 50, Max}, {Max, 1, Max},
      {Max, Max, Max},           {Min + 10, -50, Min},  {-5, Min, Min}};
  for (const Case& c : cases) {
    for (const auto& step : steps) {
      *c.field = step[0];
      events.clear();
      EXPECT_EQ(c.add(step[1]), step[2]) << c.label << " " << step[0] << " + " << step[1];
      EXPECT_EQ(*c.field, step[2]) << c.label;
      ASSERT_FALSE(events.empty()) << c.label;
      // No run is open here, so the last event is the balance or count itself. The leading space
      // makes the whole number match, not just its last digits.
      EXPECT_TRUE(events.back().ends_with(" " + std::to_string(step[2])))
          << c.label << ": " << events.back();
    }
  }
  // 2 147 483 600 coins and a 50-coin claim (stored at once: 50 or more) keep the largest int.
  save->state.coins = 2147483600;
  EXPECT_EQ(vault->AddCurrency(Currency::coins, 50), Max);
  EXPECT_NE(Prefs().GetString(SaveManager::SaveKey).find(">2147483647<"), std::string::npos);
}

TEST_F(VaultTest, SessionCoinsHoldAtTheLargestInt) {
  vault->StartCollectingSessionCoins();
  // The first credit leaves the session total one below the largest int, so the 2 that follow
  // would pass it by one.
  vault->AddCurrency(Currency::coins, std::numeric_limits<int>::max() - 1);
  events.clear();
  vault->AddCurrency(Currency::coins, 2);
  EXPECT_EQ(vault->SessionCoins(), std::numeric_limits<int>::max());
  EXPECT_EQ(events.back(), "session " + std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(VaultTest, DebugCreditsGoThroughTheVault) {
  vault->DebugAddCoins(3);
  vault->DebugAddGems(2);
  EXPECT_EQ(events, (Events{"coins 3", "gems 2"}));
}

}  // namespace
