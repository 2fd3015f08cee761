#pragma once
#include <cstdint>

#include "Autoplay/RunAutopilot.h"
#include "engine/core/Math.h"

// Plays the dropper mode as a skilled player would, through the tilt alone: it aims for the hole
// of the next platform below (where that hole will be when the character gets there, the short
// way round across the wrap-around seam), goes the other way round a blocker, keeps out of a
// bee's band, picks up what lies on its platform when the gas is far, and simply falls while a
// crusher runs.
class DropperAutopilot : public RunAutopilot {
 public:
  explicit DropperAutopilot(Policy policy) : RunAutopilot(policy) {}
  DropperAutopilot() : DropperAutopilot(Policy{}) {}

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
