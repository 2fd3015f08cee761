#pragma once
#include <cstdint>

#include "engine/core/Math.h"

// Plays the jumper mode as a skilled player would, through the tilt alone: each frame it picks
// the best surface it can still reach on the current arc (the highest, preferring pickups and
// coins, away from bees, across the wrap-around seam when that is shorter) and tilts toward
// where that surface will be when the character gets there. It also works the run's controls:
// the play control, the respawn offer and the death screen's continue control, by policy.
//
// Install with Install(); it replaces the tilt source until Uninstall() (or destruction).
class JumperAutopilot {
 public:
  struct Policy {
    int menuFrames = 30;             // frames on the menu before pressing play
    bool acceptRespawn = false;      // take the respawn offer (else decline it at once)
    int respawnDelayFrames = 60;     // frames before answering the offer
    bool restartAfterDeath = false;  // press continue on the death screen
    int deathDelayFrames = 120;
  };

  explicit JumperAutopilot(Policy policy) : policy(policy) {}
  JumperAutopilot() : JumperAutopilot(Policy{}) {}
  ~JumperAutopilot();

  void Install();
  void Uninstall();

  // One frame of play: works the controls and returns the tilt to apply.
  float Step();
  // The tilt for the current state, without touching any control.
  float ComputeTilt();

  // What it aims for (for traces and tests): valid after ComputeTilt.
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
