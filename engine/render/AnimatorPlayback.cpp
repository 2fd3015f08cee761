#include "engine/render/AnimatorPlayback.h"

#include <algorithm>

namespace qf {

void AnimatorPlayback::SetController(AnimatorControllerPtr c) {
  controller = std::move(c);
  triggers.clear();
  state.clear();
  time = 0.f;
  if (controller) state = controller->DefaultState();
}

bool AnimatorPlayback::GetBool(const std::string& name) const {
  auto it = bools.find(name);
  return it != bools.end() && it->second;
}

bool AnimatorPlayback::Play(const std::string& name) {
  if (!controller || !controller->FindState(name)) return false;
  Enter(name);
  return true;
}

const AnimationState* AnimatorPlayback::Current() const {
  return controller ? controller->FindState(state) : nullptr;
}

void AnimatorPlayback::Enter(const std::string& next) {
  state = next;
  time = 0.f;
}

bool AnimatorPlayback::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    switch (c.kind) {
      case AnimatorCondition::Kind::Trigger:
        if (!triggers.count(c.parameter)) return false;
        break;
      case AnimatorCondition::Kind::IfTrue:
        if (!GetBool(c.parameter)) return false;
        break;
      case AnimatorCondition::Kind::IfFalse:
        if (GetBool(c.parameter)) return false;
        break;
    }
  }
  return true;
}

void AnimatorPlayback::Step(float dt) {
  if (!controller) return;
  time += dt;
  const AnimatorTransition* fire = nullptr;
  // Transitions from any state first (they interrupt), then the current state's own.
  for (int pass = 0; pass < 2 && !fire; ++pass)
    for (const AnimatorTransition& t : controller->Transitions()) {
      bool fromAny = t.from.empty();
      if (pass == 0 ? !fromAny : t.from != state) continue;
      if (fromAny && t.to == state && !t.canTransitionToSelf) continue;
      if (fromAny && std::find(t.notFrom.begin(), t.notFrom.end(), state) != t.notFrom.end())
        continue;
      if (!controller->FindState(t.to)) continue;
      if (ConditionsHold(t)) {
        fire = &t;
        break;
      }
    }
  if (fire) {
    for (const AnimatorCondition& c : fire->conditions)
      if (c.kind == AnimatorCondition::Kind::Trigger) triggers.erase(c.parameter);
    Enter(fire->to);
    return;
  }
  const AnimationState* cur = Current();
  if (cur && !cur->loop && !cur->next.empty() && time >= cur->Length() &&
      controller->FindState(cur->next))
    Enter(cur->next);
}

float AnimatorPlayback::NormalizedTime() const {
  const AnimationState* cur = Current();
  float len = cur ? cur->Length() : 0.f;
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
