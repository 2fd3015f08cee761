#pragma once
#include <optional>
#include <vector>

#include "_Base/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

// Picks one of its options with a chance proportional to its weight. The sum and the shares are
// computed once, by CalculateWeights (at creation and whenever the options are set through
// SetOptions); a zero-weight option is never picked while another has weight.
class WeightBasedRandomGenerator : public qf::Component {
 public:
  class Option {
   public:
    int id = 0;  // the segment number on the wheel and the index in Options
    int weight = 0;
    RewardType reward = RewardType::coins;
    qf::SpritePtr sprite;  // shown in the reward popup
    int ammount = 0;
    float percentageChance = 0.f;

    int ID() const { return id; }
    int Weight() const { return weight; }
    RewardType Reward() const { return reward; }
    const qf::SpritePtr& Sprite() const { return sprite; }
    int Ammount() const { return ammount; }
    float PercentageChance() const { return percentageChance; }
    void SetPercentageChance(float p) { percentageChance = p; }
  };

  std::vector<Option> Options;
  int m_WeightsSum = 0;

  void Awake() override { CalculateWeights(); }
  void SetOptions(std::vector<Option> options);
  void CalculateWeights();
  // A draw of 1..m_WeightsSum mapped onto the options; none (with an error line) when nothing has
  // weight.
  std::optional<Option> Next();
  // The option the draw `r` (1..m_WeightsSum) falls on: the first whose running total reaches it.
  std::optional<Option> OptionFor(int r) const;
  // Draws `iterations` times and logs each option's observed share. A diagnostic only.
  void Benchmark(int iterations);
};
