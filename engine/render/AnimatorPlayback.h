#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/render/AnimatorController.h"

namespace qf {

// The running side of an animation state machine: current state, its time and the
// parameters. Pure logic; the Animator component drives it once per frame.
class AnimatorPlayback {
 public:
  // Starts at the controller's default state. Bools of the same name survive a swap
  // (the game keeps setting them every frame); triggers are cleared.
  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& Controller() const { return controller; }

  void SetTrigger(const std::string& name) { triggers.insert(name); }
  void ResetTrigger(const std::string& name) { triggers.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers.count(name) != 0; }
  void SetBool(const std::string& name, bool value) { bools[name] = value; }
  bool GetBool(const std::string& name) const;

  // Jumps to the state at once (time 0). False, and nothing changes, for an unknown state.
  bool Play(const std::string& state);

  // Advances time by dt, then follows at most one transition per call (any-state transitions
  // are checked before the current state's own) (a state reached by a
  // transition starts at time 0 with the remaining dt dropped). Non-looping states move on to
  // their `next` state when finished.
  void Step(float dt);

  const std::string& CurrentState() const { return state; }
  float StateTime() const { return time; }
  bool IsInState(const std::string& name) const { return state == name; }
  // 0 at the start of the state, 1 at the end of one pass (keeps growing while looping).
  float NormalizedTime() const;
  SpritePtr CurrentFrame() const;
  AnimationPose CurrentPose() const;

 private:
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Enter(const std::string& next);
  const AnimationState* Current() const;

  AnimatorControllerPtr controller;
  std::string state;
  float time = 0.f;
  std::set<std::string> triggers;
  std::map<std::string, bool> bools;
};

}  // namespace qf
