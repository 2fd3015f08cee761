#pragma once
#include <cstdint>

#include "engine/core/Math.h"

// Plays the dropper mode as a skilled player would, through the tilt alone: it aims for the hole
// of the next platform below (where that hole will be when the character gets there, the short
// way round across the wrap-around seam), goes the other way round a blocker, keeps out of a
// bee's band, picks up what lies on its platform when the gas is far, and simply falls while a
// crusher runs. It also works the run's controls: the play control, the respawn offer and the
// death screen's continue control, by policy.
//
// Install with Install(); it replaces the tilt source until Uninstall() (or destruction).
class DropperAutopilot {
 public:
  struct Policy {
    int menuFrames = 30;
    bool acceptRespawn = false;
    int respawnDelayFrames = 60;
    bool restartAfterDeath = false;
    int deathDelayFrames = 120;
  };

  explicit DropperAutopilot(Policy policy) : policy(policy) {}
  DropperAutopilot() : DropperAutopilot(Policy{}) {}
  ~DropperAutopilot();

  void Install();
  void Uninstall();

  float Step();
  float ComputeTilt();

  bool HasTarget() const { return hasTarget; }
  qf::Vector2 Target() const { return target; }

 private:
  Policy policy;
  bool installed = false;
  bool hasTarget = false;
  qf::Vector2 target{};
  int framesInState = 0;
  int state = 0;  // 0 menu, 1 running, 2 respawn offer, 3 death screen
};
