#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/AnimatorController.h"

namespace qf {

// The running side of an animation state machine: current state, its time and the
// parameters. Pure logic; the Animator component drives it once per frame.
//
// SetController resolves the controller's state names and condition parameters to indices once
// (the controller is read-only from then on); stepping compares and looks up nothing by name.
// A controller edited after it was set needs SetController again (Animator::Rebind).
class AnimatorPlayback {
 public:
  // Starts at the controller's default state. Bools of the same name survive a swap
  // (the game keeps setting them every frame); triggers are cleared.
  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& Controller() const { return controller; }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return triggers.count(name) != 0; }
  void SetBool(const std::string& name, bool value);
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
  static constexpr int kNone = -1;
  struct Condition {
    AnimatorCondition::Kind kind;
    int parameter;  // index into parameterNames
  };
  struct Transition {
    bool fromAny = false;
    int from = kNone;  // NameId of `from` (fromAny: unused)
    int to = kNone;    // kNone: no such state, never taken
    bool canTransitionToSelf = false;
    std::vector<int> notFrom;  // NameIds
    size_t firstTrigger = 0;   // this transition's triggers in `consumes`
    size_t triggerCount = 0;
    std::vector<Condition> conditions;
  };

  void Resolve();
  int StateIndex(const std::string& name) const;
  // A state's index, or for a name that is no state (a transition's `from` or `notFrom`, a
  // default state that does not exist) an id past the states, shared by equal names.
  int NameId(const std::string& name, bool add);
  int ParameterIndex(const std::string& name) const;
  bool ConditionsHold(const Transition& t) const;
  void Enter(int next);
  const AnimationState* Current() const;

  AnimatorControllerPtr controller;
  std::string state;
  int current = kNone;  // NameId of `state` (a state index unless the default state is missing)
  float time = 0.f;
  std::set<std::string> triggers;
  std::map<std::string, bool> bools;
  // Resolved from the controller by SetController.
  std::vector<Transition> transitions;
  std::vector<std::string> phantomNames;
  std::vector<std::string> parameterNames;
  std::vector<int> consumes;                     // parameter indices of fired transitions' triggers
  std::vector<int> nextOf;                       // per state: index of its `next`, kNone for none
  std::vector<unsigned char> triggerOn, boolOn;  // per parameter: mirrors of the sets above
};

}  // namespace qf
