/*
 * Builds an animation graph of states and transitions, and samples a state at a given time. Frames
 * and poses are separate tracks: each loops over its own length, so they drift apart when the
 * lengths differ, and Length reports the longer. OnTrigger and OnBool build single-condition
 * transitions for AddTransition.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace qf {

AnimationPose AnimationPose::Lerp(const AnimationPose& a, const AnimationPose& b, float t) {
  auto l = [t](float x, float y) { return x + (y - x) * t; };
  return {l(a.scaleX, b.scaleX),   l(a.scaleY, b.scaleY),   l(a.rotation, b.rotation),
          l(a.offsetX, b.offsetX), l(a.offsetY, b.offsetY), l(a.alpha, b.alpha)};
}

float AnimationState::Length() const {
  float f = frames.empty() || fps <= 0.f ? 0.f : float(frames.size()) / fps;
  float p = poses.empty() ? 0.f : poses.back().time;
  return std::max(f, p);
}

SpritePtr AnimationState::FrameAt(float t) const {
  if (frames.empty()) return nullptr;
  if (fps <= 0.f) return frames.front();
  // With 4 frames at 10 fps, t 0.55 gives index 5: a looping state wraps to 1, any other holds the
  // last, 3.
  long i = long(std::floor(std::max(t, 0.f) * fps));
  long n = long(frames.size());
  i = loop ? i % n : std::min(i, n - 1);
  return frames[size_t(i)];
}

AnimationPose AnimationState::PoseAt(float t) const {
  if (poses.empty()) return {};
  float len = poses.back().time;
  // An exact multiple of the length wraps to 0, so a looping state restarts there instead of
  // showing its last pose.
  if (loop && len > 0.f) t = std::fmod(std::max(t, 0.f), len);
  if (t <= poses.front().time) return poses.front().pose;
  // Relies on poses in ascending time: the first at or after t ends the segment. Between times 0
  // and 2, t 0.5 gives u 0.25.
  for (size_t i = 1; i < poses.size(); ++i)
    if (t <= poses[i].time) {
      float span = poses[i].time - poses[i - 1].time;
      float u = span > 0.f ? (t - poses[i - 1].time) / span : 1.f;
      return AnimationPose::Lerp(poses[i - 1].pose, poses[i].pose, u);
    }
  return poses.back().pose;
}

// A state of the same name is replaced in place, which keeps the order DefaultState falls back on.
AnimationState& AnimatorController::AddState(AnimationState state) {
  for (AnimationState& s : states)
    if (s.name == state.name) return s = std::move(state);
  states.push_back(std::move(state));
  return states.back();
}

void AnimatorController::AddTransition(AnimatorTransition t) {
  transitions.push_back(std::move(t));
}

void AnimatorController::OnTrigger(const std::string& from, const std::string& to,
                                   const std::string& trigger, std::vector<std::string> notFrom) {
  AddTransition(
      {from, to, {{AnimatorCondition::Kind::Trigger, trigger}}, false, std::move(notFrom)});
}

void AnimatorController::OnBool(const std::string& from, const std::string& to,
                                const std::string& param, bool value) {
  AddTransition(
      {from,
       to,
       {{value ? AnimatorCondition::Kind::IfTrue : AnimatorCondition::Kind::IfFalse, param}}});
}

const AnimationState* AnimatorController::FindState(const std::string& state) const {
  for (const AnimationState& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

const std::string& AnimatorController::DefaultState() const {
  // Static, so the returned reference stays valid when there are no states.
  static const std::string none;
  if (!defaultState.empty()) return defaultState;
  return states.empty() ? none : states.front().name;
}

}  // namespace qf
