/*
 * Runs the jumper scene with a chosen balance and stock and checks what the effects bar offers,
 * sells and fades. The amounts go straight into the save state, the run starts, and the tests then
 * tap elements by calling OnClick, step frames and compare offers, coins and the player's state.
 * Start has to come first in a test, because it finds the bar that Element and Offer read.
 */
#include <gtest/gtest.h>

#include <string>

#include "UI/SessionEffect/SessionEffectElementUI.h"
#include "UI/SessionEffect/SessionEffectsUI.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Jumper/JumperFixture.h"

namespace {

using namespace qf;

// The jumper scene's bar, read after the run starts with a chosen balance and stock.
class SessionEffectsBarTest : public JumperSceneTest {
 protected:
  // Sets the save state's fields directly rather than through VaultManager. A test that changes
  // them during a run calls Show on the bar afterwards, so that the offers are made from the new
  // amounts.
  static void Stock(int coins, int boosts, int magnets, int doubles) {
    SaveState& s = SaveManager::instance->state;
    s.coins = coins;
    s.boostCount = boosts;
    s.magnetCount = magnets;
    s.doubleCoinsCount = doubles;
  }
  // The amounts are set before StartGame because the bar makes its first offers from them. The
  // single frame lets the start take effect before a test reads it.
  void Start(int coins, int boosts = 0, int magnets = 0, int doubles = 0) {
    Stock(coins, boosts, magnets, doubles);
    bar = FindComponent<SessionEffectsUI>();
    ASSERT_NE(bar, nullptr);
    gm->StartGame();
    Frames(1);
  }
  template <class T>
  T* FindComponent() {
    // The first match wins, in scene order and then root order. Null means that no scene holds
    // one, which Start asserts against.
    for (const auto& scene : engine->Scenes().Scenes())
      for (GameObject* root : scene->GetRootGameObjects())
        if (T* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
  }
  SessionEffectElementUI* Element(SessionEffect e) const {
    switch (e) {
      case SessionEffect::Booster:
        return bar->boostElement.Get();
      case SessionEffect::Magnet:
        return bar->magnetElement.Get();
      default:
        return bar->doubleCoinsElement.Get();
    }
  }
  // "price N", "owned N" or "-" (not offered).
  std::string Offer(SessionEffect e) const {
    // An element that is fading out is still active, so it reads as its price or count until the
    // fade has ended. Only then does it turn into "-".
    SessionEffectElementUI* el = Element(e);
    if (!el->gameObject()->ActiveInHierarchy()) return "-";
    if (el->priceIndicator->ActiveSelf()) return "price " + el->price_Text->GetText();
    return "owned " + el->ammount_Text->GetText();
  }
  // Counts 60 frames to the second. The added half rounds to the nearest frame, so a product just
  // under a whole number does not lose one: 0.25 gives 15.5, cut to 15.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  int Coins() const { return VaultManager::instance->GetCurrency(Currency::coins); }

  SessionEffectsUI* bar = nullptr;
};

TEST_F(SessionEffectsBarTest, OffersOwnedCountsOrPricesTheCoinsExceed) {
  struct Case {
    int coins, boosts, magnets, doubles;
    const char *booster, *magnet, *doubleCoins;
  };
  // Exactly the price is not enough for the bar (the shop sells at it).
  const Case cases[] = {
      {150, 0, 0, 0, "price 100", "-", "-"},
      {100, 0, 0, 0, "-", "-", "-"},
      {250, 0, 0, 0, "price 100", "price 200", "-"},
      {301, 0, 0, 0, "price 100", "price 200", "price 300"},
      {0, 0, 2, 0, "-", "owned 2", "-"},
      {500, 1, 0, 3, "owned 1", "price 200", "owned 3"},
  };
  // One run serves all the rows: each restocks and shows the bar again. With 250 coins, 100 and
  // 200 are exceeded but 300 is not, so double coins is missing. An owned effect is offered by its
  // count even with no coins at all.
  Start(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    Stock(c.coins, c.boosts, c.magnets, c.doubles);
    bar->Show();
    EXPECT_TRUE(bar->sessionEffectsUI->ActiveSelf());
    EXPECT_EQ(Offer(SessionEffect::Booster), c.booster);
    EXPECT_EQ(Offer(SessionEffect::Magnet), c.magnet);
    EXPECT_EQ(Offer(SessionEffect::DoubleCoins), c.doubleCoins);
  }
}

TEST_F(SessionEffectsBarTest, BuyingTheBoosterTakesItsPriceAndFadesOffersNoLongerCovered) {
  Start(250);
  ASSERT_EQ(Offer(SessionEffect::Magnet), "price 200");
  // Paying 100 leaves 150, which no longer exceeds the magnet's 200, so the purchase of one effect
  // withdraws the offer of another.
  Element(SessionEffect::Booster)->OnClick();
  EXPECT_EQ(Coins(), 150);
  EXPECT_EQ(Offer(SessionEffect::Booster), "-");
  EXPECT_GT(player->currentBoostDuration, 0.f);
  auto* magnet = Element(SessionEffect::Magnet);
  EXPECT_TRUE(magnet->gameObject()->ActiveSelf());  // fading out
  EXPECT_FALSE(magnet->TakesTaps());
  // A tap on the fading magnet must neither buy it nor touch the balance.
  magnet->OnClick();
  EXPECT_EQ(Coins(), 150);
  Seconds(0.25f);
  EXPECT_EQ(Offer(SessionEffect::Magnet), "-");
}

// A double tap (or a tap on each frame while it goes) uses or buys one, once.
TEST_F(SessionEffectsBarTest, AnElementActsOnceWhateverTheTaps) {
  // The booster has no stock and is bought, while the magnet is taken from a stock of two, so both
  // ways of acting are covered.
  Start(1000, 0, 2);
  auto* booster = Element(SessionEffect::Booster);
  auto* magnet = Element(SessionEffect::Magnet);
  for (int i = 0; i < 3; ++i) {
    booster->OnClick();
    magnet->OnClick();
  }
  // Three taps each with no frame between them count once: 1000 - 100 = 900 coins, and 2 - 1 = 1
  // magnet left.
  EXPECT_EQ(Coins(), 900);
  EXPECT_EQ(VaultManager::instance->GetSessionEffectCount(SessionEffect::Magnet), 1);
  EXPECT_TRUE(player->magnet);
  Frames(1);
  booster->OnClick();
  EXPECT_EQ(Coins(), 900);
}

// The price or the used stock reaches the disk at the tap: coins the run picks up afterwards are
// written only at its death, so a kill in between must find the payment there.
TEST_F(SessionEffectsBarTest, APaymentIsOnDiskFromTheTap) {
  struct Case {
    const char* name;
    int coins, boosts;
    int coinsAfter, boostsAfter;
  };
  // A purchase changes only the coins and a use from stock only the count, so each row also checks
  // that the other amount stays put.
  const Case cases[] = {{"bought", 1000, 0, 900, 0}, {"from stock", 1000, 2, 1000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.coins, c.boosts);
    PreferenceStore& prefs = PreferenceStore::Main();
    // Starts from a store with nothing pending. A clean store after the tap could also mean that
    // nothing was written, so the saved text is searched for the new amounts as well.
    prefs.Save();
    Element(SessionEffect::Booster)->OnClick();
    EXPECT_FALSE(prefs.Dirty());
    const std::string stored = prefs.GetString(SaveManager::SaveKey);
    EXPECT_NE(stored.find("<coins>" + std::to_string(c.coinsAfter) + "</coins>"),
              std::string::npos);
    EXPECT_NE(stored.find("<boostCount>" + std::to_string(c.boostsAfter) + "</boostCount>"),
              std::string::npos);
  }
}

TEST_F(SessionEffectsBarTest, AnUncoveredPriceBuysNothingAndTheOfferStays) {
  Start(150);
  // No frame runs between this payment and the check below, so the bar has to react to the balance
  // change itself.
  VaultManager::instance->SubtractCurrency(Currency::coins, 60);  // 90 left: fades the booster
  auto* booster = Element(SessionEffect::Booster);
  EXPECT_FALSE(booster->TakesTaps());
  booster->OnClick();
  EXPECT_EQ(Coins(), 90);
  EXPECT_EQ(player->currentBoostDuration, 0.f);
}

TEST_F(SessionEffectsBarTest, TheBarFadesFiveSecondsAfterTheStartOrAtDeath) {
  Start(1000);
  // About 295 frames have run by here, just short of five seconds. The next 0.4 s pass that mark
  // and leave time for the fade.
  Seconds(4.9f);
  EXPECT_EQ(Offer(SessionEffect::DoubleCoins), "price 300");
  Seconds(0.4f);
  EXPECT_EQ(Offer(SessionEffect::Booster), "-");
  EXPECT_EQ(Offer(SessionEffect::Magnet), "-");
  EXPECT_EQ(Offer(SessionEffect::DoubleCoins), "-");

  // Brings the offers back. Death follows one second later and the check 0.3 s after that, too
  // early for the five seconds to be what hides them.
  bar->Show();
  Seconds(1.f);
  gm->Die();
  Seconds(0.3f);
  EXPECT_EQ(Offer(SessionEffect::Booster), "-");
  EXPECT_EQ(Offer(SessionEffect::DoubleCoins), "-");
}

}  // namespace
