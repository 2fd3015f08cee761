#pragma once
#include <cstdint>

#include "Autoplay/RunAutopilot.h"
#include "engine/core/Math.h"

// Plays the jumper mode as a skilled player would, through the tilt alone: each frame it picks
// the best surface it can still reach on the current arc (the highest, preferring pickups and
// coins, away from bees, across the wrap-around seam when that is shorter) and tilts toward
// where that surface will be when the character gets there.
class JumperAutopilot : public RunAutopilot {
 public:
  explicit JumperAutopilot(Policy policy) : RunAutopilot(policy) {}
  JumperAutopilot() : JumperAutopilot(Policy{}) {}

  float ComputeTilt() override;

  // What it aims for (for traces and tests): valid after ComputeTilt.
  bool HasTarget() const { return hasTarget; }
  qf::Vector2 Target() const { return target; }

 protected:
  bool IsOwnMode(const GameManager& gm) const override;

 private:
  bool hasTarget = false;
  qf::Vector2 target{};
};
