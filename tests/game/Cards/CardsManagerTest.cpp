/*
 * Tests how cards are grouped by rarity, how a rarity is rolled from four weights, how a reward
 * card is drawn, and the area under a linear speed curve. The fixture puts a CardsManager on a
 * headless engine and gives it a seeded generator. Catalogue fills allCards and groups it, which
 * has to happen before a reward is drawn. The weight walk is tested through RarityAt with a given
 * r, so its boundaries need no luck, while the reward and chest tests go through random rolls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameFunctionalities/Cards/CardsManager.h"
#include "ScriptableObjects/CardsAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {

using R = CardRarity;

class CardsManagerTest : public testing::Test {
 protected:
  qf::Engine engine{qf::EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  qf::Random rng{12345};
  CardsManager* cards = nullptr;

  void SetUp() override {
    qf::Scene& scene = engine.Scenes().CreateScene("Cards");
    cards = scene.CreateGameObject("CardsManager")->AddComponent<CardsManager>();
    // The manager draws from the fixture's own generator, so the rolls start from the same seed in
    // each test.
    cards->random = &rng;
  }
  // One card per listed rarity, ids in order.
  void Catalogue(std::initializer_list<R> rarities) {
    // Ids restart at 0 on each call while allCards keeps growing, so a test that calls this twice
    // must clear allCards first or it gets duplicate ids.
    int id = 0;
    for (R r : rarities) {
      auto c = std::make_shared<CardSO>();
      c->id = id++;
      c->rarity = r;
      cards->allCards.push_back(c);
    }
    // The per-rarity lists are built from allCards, so grouping has to come after the pushes.
    cards->GroupCards();
  }
};

struct WalkCase {
  const char* name;
  RarityChances chances;
  // Position on the running sum of the weights. For {3, 2, 1, 1} the sums are 3, 5, 6 and 7, so 3
  // still lands on Common and 3.001 on Rare.
  float r;
  R expected;
};

class RarityWalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(RarityWalkTest, TheWalkPicksTheFirstDrawableRarityReachingR) {
  EXPECT_EQ(CardsManager::RarityAt(GetParam().chances, GetParam().r), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RarityWalkTest,
    testing::Values(WalkCase{"only_legendary_at_zero", {0, 0, 0, 5}, 0.f, R::Legendary},
                    WalkCase{"only_legendary_at_total", {0, 0, 0, 5}, 5.f, R::Legendary},
                    WalkCase{"all_zero", {0, 0, 0, 0}, 0.f, R::Common},
                    WalkCase{"tie_on_the_common_weight", {3, 2, 1, 1}, 3.f, R::Common},
                    WalkCase{"just_past_common", {3, 2, 1, 1}, 3.001f, R::Rare},
                    WalkCase{"zero_weight_epic_is_skipped", {3, 2, 0, 1}, 5.f, R::Rare},
                    WalkCase{"zero_weight_epic_is_skipped_above", {3, 2, 0, 1}, 5.5f, R::Legendary},
                    WalkCase{"at_total", {3, 2, 1, 1}, 7.f, R::Legendary},
                    WalkCase{
                        "rounding_past_the_total", {0.1f, 0.2f, 0.f, 0.f}, 0.3000001f, R::Rare},
                    WalkCase{"negative_weight_counts_as_zero", {-4, 2, 0, 0}, 0.f, R::Rare}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardsManagerTest, ColoursAndPricesPerRarityAndForAnUnknownValue) {
  cards->commonColor = {0.1f, 0.2f, 0.3f, 1};
  cards->legendaryColor = {1, 0.8f, 0, 1};
  cards->rareCardSellPrice = 150;
  cards->legendaryCardSellPrice = 1000;
  EXPECT_EQ(cards->GetRarityColor(R::Common), (qf::Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(cards->GetRarityColor(R::Legendary), (qf::Color{1, 0.8f, 0, 1}));
  // 7 matches no rarity: the colour lookup answers black, and the price lookup below answers 0 for
  // -1.
  EXPECT_EQ(cards->GetRarityColor(static_cast<R>(7)), qf::Color::Black());
  EXPECT_EQ(cards->GetCardRaritySellPrice(R::Rare), 150);
  EXPECT_EQ(cards->GetCardRaritySellPrice(R::Legendary), 1000);
  EXPECT_EQ(cards->GetCardRaritySellPrice(static_cast<R>(-1)), 0);
}

TEST_F(CardsManagerTest, GroupingKeepsCatalogueOrderAndLeavesEmptyRaritiesOut) {
  Catalogue({R::Rare, R::Common, R::Rare, R::Common});
  ASSERT_EQ(cards->cards.size(), 2u);
  // Asked with count, because operator[] would add an empty Epic list to the map.
  EXPECT_FALSE(cards->cards.count(R::Epic));
  ASSERT_EQ(cards->cards[R::Rare].size(), 2u);
  EXPECT_EQ(cards->cards[R::Rare][0]->id, 0);
  EXPECT_EQ(cards->cards[R::Rare][1]->id, 2);
  cards->GroupCards();  // rebuilt, not appended to
  EXPECT_EQ(cards->cards[R::Common].size(), 2u);
}

// A rolled rarity without cards gives a card of the nearest lower rarity that has some, then of
// the nearest higher one, never an index out of its list.
TEST_F(CardsManagerTest, ARolledRarityWithoutCardsFallsBackToTheNearestRarityWithCards) {
  struct Case {
    std::initializer_list<R> catalogue;
    RarityChances chances;
    R expected;
  };
  for (const Case& c :
       {Case{{R::Common, R::Rare}, {0, 0, 1, 0}, R::Rare},
        Case{{R::Common, R::Epic}, {0, 0, 0, 1}, R::Epic},
        Case{{R::Common, R::Epic}, {0, 1, 0, 0}, R::Common}, Case{{R::Epic}, {1, 0, 0, 0}, R::Epic},
        Case{{R::Legendary}, {0, 1, 0, 0}, R::Legendary}}) {
    // Catalogue appends, so the previous case's cards have to go first.
    cards->allCards.clear();
    Catalogue(c.catalogue);
    // A single non-zero weight makes the rolled rarity certain, so the fallback alone decides the
    // result. With only an Epic card and a roll of Common, nothing lower exists and the search
    // goes up to Epic.
    for (int i = 0; i < 50; ++i) {
      auto card = cards->RandomizeCardReward(c.chances);
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->rarity, c.expected);
    }
  }
  // Regrouping an empty catalogue drops the old lists; with no card at any rarity the draw answers
  // null.
  cards->allCards.clear();
  cards->GroupCards();
  EXPECT_EQ(cards->RandomizeCardReward({1, 1, 1, 1}), nullptr);
}

TEST_F(CardsManagerTest, EveryCardOfTheRolledRarityComesUp) {
  Catalogue({R::Common, R::Common, R::Common, R::Rare});
  bool seen[3] = {};
  for (int i = 0; i < 300; ++i) {
    auto card = cards->RandomizeCardReward({1, 0, 0, 0});
    // Must stay an ASSERT ahead of the write below: the Rare card has id 3, one past the end of
    // seen.
    ASSERT_EQ(card->rarity, R::Common);
    seen[card->id] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// Every authored chest, the key chest too: 100 000 rolls with a fixed seed, each rarity's share
// within 4 binomial standard deviations of its chance.
TEST_F(CardsManagerTest, EveryAuthoredChestRollsByItsChances) {
  CardsAsset asset;
  std::string error;
  ASSERT_TRUE(CardsAsset::Load(CardsAsset::DefaultPath(), asset, error)) << error;
  std::vector<ChestRecord> chests = asset.chests;
  chests.push_back(asset.keyChest);
  constexpr int N = 100000;
  for (const ChestRecord& chest : chests) {
    int counts[CardRarityCount] = {};
    for (int i = 0; i < N; ++i) counts[static_cast<int>(cards->GetRandomRarity(chest.chances))]++;
    // The weights need not add up to 1, so each one is divided by their total to get its chance.
    float total = 0;
    for (float w : chest.chances) total += w;
    for (int r = 0; r < CardRarityCount; ++r) {
      const double p = chest.chances[r] / total;
      // For p = 0.5 sigma is about 158, which allows a count about 632 away from 50 000. For p = 0
      // the whole bound is 0, so a single hit fails.
      const double sigma = std::sqrt(N * p * (1 - p));
      EXPECT_LE(std::abs(counts[r] - N * p), 4 * sigma + (p == 0 ? 0 : 1e-9))
          << chest.nameEntry << " rarity " << r << ": " << counts[r] << " of " << N
          << " for a chance of " << p;
      if (p == 0) {
        EXPECT_EQ(counts[r], 0) << chest.nameEntry << " rarity " << r;
      }
    }
  }
}

}  // namespace

namespace {

// The tape's travel is the speed curve's area: exact for the linear pieces, flat before the first
// point and after the last.
TEST(SpeedCurveTest, TheIntegralIsTheAreaUnderTheLinearPieces) {
  struct Case {
    std::vector<std::pair<float, float>> points;
    float t, area;
  };
  // The five-point curve adds up trapezoids: 0.052 + 0.32375 + 0.16625 + 0.024 = 0.566. Half of
  // the falling line is 0.5 × (1 + 0.5) / 2 = 0.375.
  const Case cases[] = {
      {{}, 0.4f, 0.4f},                  // no points: a constant 1
      {{{0, 1}, {1, 1}}, 1.f, 1.f},      // constant
      {{{0, 1}, {1, 0}}, 1.f, 0.5f},     // a falling line
      {{{0, 1}, {1, 0}}, 0.5f, 0.375f},  // half of it
      {{{0.5f, 2}, {1, 2}}, 1.f, 2.f},   // flat before the first point
      {{{0, 0.3f}, {0.08f, 1}, {0.45f, 0.75f}, {0.8f, 0.2f}, {1, 0.04f}}, 1.f, 0.566f},
      {{{0, 1}, {1, 0}}, 2.f, 0.5f},  // t clamped to 1
      {{{0, 1}, {1, 0}}, -1.f, 0.f},  // t clamped to 0
  };
  for (const Case& c : cases) {
    SpeedCurve curve;
    curve.points = c.points;
    EXPECT_NEAR(curve.Integral(c.t), c.area, 1e-5f) << "t " << c.t;
  }
}

}  // namespace
