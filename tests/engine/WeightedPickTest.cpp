#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WeightedPick.h"

using namespace qf;
using WeightedPick::Draw;
using WeightedPick::Walk;

namespace {

struct WalkCase {
  const char* name;
  std::vector<float> weights;
  float r;
  Walk walk;
  std::optional<size_t> index;
};

class WeightedPickWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WeightedPickWalk, PicksTheFirstIndexWhoseRunningSumReachesTheDraw) {
  const WalkCase& c = GetParam();
  EXPECT_EQ(WeightedPick::IndexFor(c.weights, c.r, c.walk), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, WeightedPickWalk,
    ::testing::Values(
        WalkCase{"empty", {}, 0.f, Walk::AsGiven, std::nullopt},
        WalkCase{"one_item_at_zero", {1.f}, 0.f, Walk::AsGiven, 0},
        WalkCase{"one_item_at_its_weight", {1.f}, 1.f, Walk::AsGiven, 0},
        WalkCase{"one_item_below_the_draw", {0.5f}, 0.75f, Walk::AsGiven, std::nullopt},
        WalkCase{
            "tie_picks_the_option_that_ends_there", {0.25f, 0.25f, 0.5f}, 0.25f, Walk::AsGiven, 0},
        WalkCase{"last_item_at_the_full_sum", {0.25f, 0.25f, 0.5f}, 1.f, Walk::AsGiven, 2},
        WalkCase{
            "past_the_sum_nothing", {0.25f, 0.25f, 0.5f}, 1.0001f, Walk::AsGiven, std::nullopt},
        // A draw of exactly 0 reaches the first running sum, whatever its weight...
        WalkCase{"zero_draw_takes_a_zero_first_weight", {0.f, 0.5f, 0.5f}, 0.f, Walk::AsGiven, 0},
        // ...unless only positive weights take part.
        WalkCase{"zero_draw_skips_a_zero_weight", {0.f, 0.5f, 0.5f}, 0.f, Walk::PositiveOnly, 1},
        WalkCase{
            "zero_weight_between_is_never_reached", {0.5f, 0.f, 0.5f}, 0.5001f, Walk::AsGiven, 2},
        WalkCase{"all_zero_draw_above_zero", {0.f, 0.f, 0.f}, 0.01f, Walk::AsGiven, std::nullopt},
        WalkCase{"all_zero_draw_zero", {0.f, 0.f, 0.f}, 0.f, Walk::AsGiven, 0},
        WalkCase{"all_zero_positive_only", {0.f, 0.f, 0.f}, 0.f, Walk::PositiveOnly, std::nullopt},
        // As given, a negative weight lowers the running sum; positive-only counts it as 0.
        WalkCase{
            "negative_lowers_the_sum", {0.5f, -0.5f, 0.5f}, 0.75f, Walk::AsGiven, std::nullopt},
        WalkCase{"negative_counts_as_zero", {0.5f, -0.5f, 0.5f}, 0.75f, Walk::PositiveOnly, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole-number weights (the wheel): draws 1..sum map onto the options, a zero weight never.
TEST(WeightedPickTest, WholeWeightsMapEveryDrawOfOneToTheSum) {
  const std::vector<int> weights{3, 0, 1};
  const std::optional<size_t> expected[] = {0, 0, 0, 2};
  for (int r = 1; r <= 4; ++r)
    EXPECT_EQ(WeightedPick::IndexFor(weights, r, Walk::AsGiven), expected[r - 1]) << r;
  EXPECT_EQ(WeightedPick::IndexFor(weights, 5, Walk::AsGiven), std::nullopt);
}

// The float sum of a mix may fall short of 1 by rounding; a draw above it then reaches nothing
// and the caller's fallback decides.
TEST(WeightedPickTest, TheLastItemIsReachedExactlyUpToTheFloatSum) {
  const std::vector<float> mix{0.1f, 0.2f, 0.7f};
  float sum = 0.f;
  for (float w : mix) sum += w;
  EXPECT_EQ(WeightedPick::IndexFor(mix, sum, Walk::AsGiven), 2u);
  EXPECT_EQ(WeightedPick::IndexFor(mix, std::nextafter(sum, 2.f), Walk::AsGiven), std::nullopt);
}

struct DrawCase {
  const char* name;
  Draw draw;
  Walk walk;
};

class WeightedPickDraw : public ::testing::TestWithParam<DrawCase> {};

// Each draw takes exactly one number from the source, the documented one, so a seeded run
// stays in step with a source that made that draw by hand.
TEST_P(WeightedPickDraw, TakesExactlyOneNumberAsDocumented) {
  const DrawCase& c = GetParam();
  const std::vector<float> weights{0.2f, 0.f, 0.5f, 0.3f, -1.f};
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Random rnd(seed), twin(seed);
    std::optional<size_t> picked = WeightedPick::Pick(weights, rnd, c.draw, c.walk);
    float r = 0.f;
    switch (c.draw) {
      case Draw::Chance:
        r = twin.Value();
        break;
      case Draw::WholePercent:
        r = static_cast<float>(twin.Range(1, 101)) / 100.f;
        break;
      case Draw::UpToTotal:
        r = twin.Range(0.f, WeightedPick::PositiveTotal(weights));
        break;
      case Draw::WholeUpToTotal:
        FAIL() << "a whole-number draw for float weights";
    }
    EXPECT_EQ(picked, WeightedPick::IndexFor(weights, r, c.walk)) << seed;
    EXPECT_EQ(rnd.NextUInt(), twin.NextUInt()) << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WeightedPickDraw,
    ::testing::Values(DrawCase{"chance", Draw::Chance, Walk::AsGiven},
                      DrawCase{"whole_percent", Draw::WholePercent, Walk::AsGiven},
                      DrawCase{"up_to_total", Draw::UpToTotal, Walk::PositiveOnly}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeightedPickTest, AWholeDrawWithoutWeightTakesNothingFromTheSource) {
  for (const std::vector<int>& weights : {std::vector<int>{}, {0, 0}, {-2}}) {
    Random rnd(7), twin(7);
    EXPECT_EQ(WeightedPick::DrawValue(rnd, Draw::WholeUpToTotal, 0), std::nullopt);
    EXPECT_EQ(WeightedPick::Pick(weights, rnd, Draw::WholeUpToTotal), std::nullopt);
    EXPECT_EQ(rnd.NextUInt(), twin.NextUInt());
  }
  Random rnd(7), twin(7);
  EXPECT_EQ(WeightedPick::Pick(std::vector<int>{0, 5}, rnd, Draw::WholeUpToTotal), 1u);
  twin.Range(1, 6);
  EXPECT_EQ(rnd.NextUInt(), twin.NextUInt());
}

}  // namespace
