#pragma once

class GameManager;

// What both modes' autopilots share: the run's controls worked by policy (the play control, the
// respawn offer and the death screen's continue control) and the tilt source. A mode's autopilot
// supplies the steering (ComputeTilt) and says which run manager is its own.
//
// Install with Install(); it replaces the tilt source until Uninstall() (or destruction).
class RunAutopilot {
 public:
  struct Policy {
    int menuFrames = 30;             // frames on the menu before pressing play
    bool acceptRespawn = false;      // take the respawn offer (else decline it at once)
    int respawnDelayFrames = 60;     // frames before answering the offer
    bool restartAfterDeath = false;  // press continue on the death screen
    int deathDelayFrames = 120;
    // Close a house ad on screen once it has run out (a rewarded one when its reward is earned),
    // through its close control as a player would. Off where no ad screen exists (simulations).
    bool closeFinishedAds = false;
  };

  explicit RunAutopilot(Policy policy) : policy(policy) {}
  virtual ~RunAutopilot();
  RunAutopilot(const RunAutopilot&) = delete;
  RunAutopilot& operator=(const RunAutopilot&) = delete;

  void Install();
  void Uninstall();

  // One frame of play: works the controls and returns the tilt to apply (0 outside a run, or
  // when the run manager up is another mode's).
  float Step();
  // Taps the ad's close control when an ad shows and has run out; true while an ad shows.
  static bool CloseFinishedAd();
  // The tilt for the current state, without touching any control.
  virtual float ComputeTilt() = 0;

 protected:
  virtual bool IsOwnMode(const GameManager& gm) const = 0;

 private:
  Policy policy;
  bool installed = false;
  int framesInState = 0;
  int state = 0;  // 0 menu, 1 running, 2 respawn offer, 3 death screen
};
