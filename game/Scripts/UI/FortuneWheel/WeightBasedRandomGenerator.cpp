/*
 * Draws options at random in proportion to their weights. CalculateWeights sums the weights, Next
 * draws a whole number within that sum, and OptionFor maps the number to an option, so the sum
 * must match the list before a draw.
 */
#include "UI/FortuneWheel/WeightBasedRandomGenerator.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WeightedPick.h"

using namespace qf;

void WeightBasedRandomGenerator::SetOptions(std::vector<Option> options) {
  Options = std::move(options);
  // Until this runs the sum still belongs to the previous list, and Next would draw from the wrong
  // range.
  CalculateWeights();
}

void WeightBasedRandomGenerator::CalculateWeights() {
  m_WeightsSum = 0;
  for (const Option& o : Options) m_WeightsSum += o.weight;
  // Needs the finished sum, hence a second pass: weights 10, 0 and 30 give 25, 0 and 75 percent. A
  // sum of 0 gives 0 instead of dividing by it.
  for (Option& o : Options)
    o.percentageChance =
        m_WeightsSum != 0 ? static_cast<float>(o.weight) * 100.f / static_cast<float>(m_WeightsSum)
                          : 0.f;
}

std::optional<WeightBasedRandomGenerator::Option> WeightBasedRandomGenerator::OptionFor(
    int r) const {
  // With weights 10, 0 and 30, draws 1 to 10 fall on the first option and 11 to 40 on the third.
  std::optional<size_t> i =
      WeightedPick::IndexFor(Options, r, WeightedPick::Walk::AsGiven, &Option::weight);
  if (!i) return std::nullopt;
  return Options[*i];
}

std::optional<WeightBasedRandomGenerator::Option> WeightBasedRandomGenerator::Next() {
  std::optional<Option> chosen;
  // With no weight there is nothing to draw from (and nothing is drawn).
  if (std::optional<int> r = WeightedPick::DrawValue(
          Random::Default(), WeightedPick::Draw::WholeUpToTotal, m_WeightsSum))
    chosen = OptionFor(*r);
  if (!chosen)
    Log::Error("Nothing to choose from!, check if Options list has at least one option!");
  return chosen;
}

void WeightBasedRandomGenerator::Benchmark(int iterations) {
  if (iterations <= 0) return;
  std::map<int, int> counts;
  for (int i = 0; i < iterations; ++i)
    if (std::optional<Option> o = Next()) ++counts[o->id];
  // Draws were counted by id but are read by position, so the shares rely on each id equalling its
  // index.
  for (size_t i = 0; i < Options.size(); ++i)
    Log::Info("Option " + std::to_string(i) + " chance: " +
              std::to_string(static_cast<float>(counts[static_cast<int>(i)]) /
                             static_cast<float>(iterations) * 100.f) +
              "%");
}
