/*
 * Runs an animation state machine on integer indices resolved from names ahead of time.
 * SetController picks the start state and has Resolve flatten the controller's transitions,
 * conditions and next links. Step then adds time, tests the flattened transitions against
 * per-parameter flags and enters at most one state. Triggers and bools are held twice, by name and
 * by index, so their setters must write both. The frame and pose getters sample the current state
 * at the accumulated time.
 */
#include "engine/render/AnimatorPlayback.h"

#include <algorithm>

namespace qf {

int AnimatorPlayback::StateIndex(const std::string& name) const {
  if (!controller) return kNone;
  const auto& states = controller->States();
  // The first state of that name, as AnimatorController::FindState finds it.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return kNone;
}

// Ids below the state count are real states; the rest are that count plus a position in
// phantomNames. With 3 states, the first unknown name gets 3 and the next 4, so such ids can be
// compared but Current returns null for them.
int AnimatorPlayback::NameId(const std::string& name, bool add) {
  if (int i = StateIndex(name); i != kNone) return i;
  const int states = controller ? static_cast<int>(controller->States().size()) : 0;
  for (size_t i = 0; i < phantomNames.size(); ++i)
    if (phantomNames[i] == name) return states + static_cast<int>(i);
  if (!add) return kNone;
  phantomNames.push_back(name);
  return states + static_cast<int>(phantomNames.size()) - 1;
}

int AnimatorPlayback::ParameterIndex(const std::string& name) const {
  for (size_t i = 0; i < parameterNames.size(); ++i)
    if (parameterNames[i] == name) return static_cast<int>(i);
  return kNone;
}

void AnimatorPlayback::Resolve() {
  transitions.clear();
  phantomNames.clear();
  parameterNames.clear();
  consumes.clear();
  nextOf.clear();
  if (!controller) {
    triggerOn.clear();
    boolOn.clear();
    return;
  }
  for (const AnimatorTransition& t : controller->Transitions())
    for (const AnimatorCondition& c : t.conditions)
      if (ParameterIndex(c.parameter) == kNone) parameterNames.push_back(c.parameter);
  for (const AnimatorTransition& t : controller->Transitions()) {
    Transition r;
    r.fromAny = t.from.empty();
    r.from = r.fromAny ? kNone : NameId(t.from, true);
    r.to = StateIndex(t.to);
    r.canTransitionToSelf = t.canTransitionToSelf;
    for (const std::string& n : t.notFrom) r.notFrom.push_back(NameId(n, true));
    // Trigger indices of all transitions lie back to back in `consumes`. If earlier transitions
    // added 2 and this one adds 1, firstTrigger is 2 and triggerCount is 1.
    r.firstTrigger = consumes.size();
    for (const AnimatorCondition& c : t.conditions) {
      const int p = ParameterIndex(c.parameter);
      r.conditions.push_back({c.kind, p});
      if (c.kind == AnimatorCondition::Kind::Trigger) consumes.push_back(p);
    }
    r.triggerCount = consumes.size() - r.firstTrigger;
    transitions.push_back(std::move(r));
  }
  for (const AnimationState& s : controller->States())
    nextOf.push_back(s.next.empty() ? kNone : StateIndex(s.next));
  // Must follow the transition loop, which fills phantomNames: a default state that does not exist
  // can then still match a transition's `from` or `notFrom` of the same name. If no transition
  // names it, current is kNone.
  current = NameId(state, false);
  triggerOn.assign(parameterNames.size(), 0);
  boolOn.assign(parameterNames.size(), 0);
  // Rebuilds the flags from the named values, so a bool set before this controller arrived holds
  // from the first Step.
  for (size_t i = 0; i < parameterNames.size(); ++i) {
    triggerOn[i] = triggers.count(parameterNames[i]) != 0;
    boolOn[i] = GetBool(parameterNames[i]);
  }
}

void AnimatorPlayback::SetController(AnimatorControllerPtr c) {
  controller = std::move(c);
  triggers.clear();
  state.clear();
  current = kNone;
  time = 0.f;
  if (controller) state = controller->DefaultState();
  Resolve();
}

void AnimatorPlayback::SetTrigger(const std::string& name) {
  triggers.insert(name);
  if (int i = ParameterIndex(name); i != kNone) triggerOn[size_t(i)] = 1;
}

void AnimatorPlayback::ResetTrigger(const std::string& name) {
  triggers.erase(name);
  if (int i = ParameterIndex(name); i != kNone) triggerOn[size_t(i)] = 0;
}

void AnimatorPlayback::SetBool(const std::string& name, bool value) {
  bools[name] = value;
  if (int i = ParameterIndex(name); i != kNone) boolOn[size_t(i)] = value;
}

bool AnimatorPlayback::GetBool(const std::string& name) const {
  auto it = bools.find(name);
  return it != bools.end() && it->second;
}

bool AnimatorPlayback::Play(const std::string& name) {
  const int i = StateIndex(name);
  if (i == kNone) return false;
  // Pending triggers stay set, so the next Step may leave this state again at once.
  Enter(i);
  return true;
}

const AnimationState* AnimatorPlayback::Current() const {
  if (!controller || current < 0 || current >= static_cast<int>(controller->States().size()))
    return nullptr;
  return &controller->States()[size_t(current)];
}

// Needs a controller and a real state index, not a phantom id, because it indexes States()
// unchecked. Sets name and index together so they cannot drift apart.
void AnimatorPlayback::Enter(int next) {
  current = next;
  state = controller->States()[size_t(next)].name;
  time = 0.f;
}

bool AnimatorPlayback::ConditionsHold(const Transition& t) const {
  for (const Condition& c : t.conditions) {
    switch (c.kind) {
      case AnimatorCondition::Kind::Trigger:
        if (!triggerOn[size_t(c.parameter)]) return false;
        break;
      case AnimatorCondition::Kind::IfTrue:
        if (!boolOn[size_t(c.parameter)]) return false;
        break;
      case AnimatorCondition::Kind::IfFalse:
        if (boolOn[size_t(c.parameter)]) return false;
        break;
    }
  }
  return true;
}

void AnimatorPlayback::Step(float dt) {
  if (!controller) return;
  time += dt;
  const Transition* fire = nullptr;
  // Transitions from any state first (they interrupt), then the current state's own.
  for (int pass = 0; pass < 2 && !fire; ++pass)
    for (const Transition& t : transitions) {
      // Pass 0 takes only any-state transitions and pass 1 only those leaving the current state.
      // Within a pass the first match in the controller's order wins.
      if (pass == 0 ? !t.fromAny : (t.fromAny || t.from != current)) continue;
      if (t.to == kNone) continue;
      if (t.fromAny && t.to == current && !t.canTransitionToSelf) continue;
      if (t.fromAny && std::find(t.notFrom.begin(), t.notFrom.end(), current) != t.notFrom.end())
        continue;
      if (ConditionsHold(t)) {
        fire = &t;
        break;
      }
    }
  if (fire) {
    // Only the fired transition's triggers are cleared, in both the flags and the named set; other
    // triggers stay pending for later steps.
    for (size_t i = 0; i < fire->triggerCount; ++i) {
      const int p = consumes[fire->firstTrigger + i];
      triggerOn[size_t(p)] = 0;
      triggers.erase(parameterNames[size_t(p)]);
    }
    Enter(fire->to);
    return;
  }
  const AnimationState* cur = Current();
  // With a length of 0.5, a time of 0.45 and a dt of 0.1, time reaches 0.55 and the next state
  // starts at 0, not 0.05.
  if (cur && !cur->loop && time >= cur->Length()) {  // cur: current indexes nextOf
    if (const int next = nextOf[size_t(current)]; next != kNone) Enter(next);
  }
}

float AnimatorPlayback::NormalizedTime() const {
  const AnimationState* cur = Current();
  float len = cur ? cur->Length() : 0.f;
  // A missing state or one of zero length reads as finished, which also avoids dividing by zero.
  return len > 0.f ? time / len : 1.f;
}

SpritePtr AnimatorPlayback::CurrentFrame() const {
  const AnimationState* cur = Current();
  return cur ? cur->FrameAt(time) : nullptr;
}

AnimationPose AnimatorPlayback::CurrentPose() const {
  const AnimationState* cur = Current();
  return cur ? cur->PoseAt(time) : AnimationPose{};
}

}  // namespace qf
