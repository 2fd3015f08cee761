#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace qf {

// A procedural offset applied when a sprite is drawn (never to its transform, so physics
// and game logic never see it). Rotation in degrees, counter-clockwise; offsets in world units.
struct AnimationPose {
  float scaleX = 1.f, scaleY = 1.f, rotation = 0.f, offsetX = 0.f, offsetY = 0.f, alpha = 1.f;
  static AnimationPose Lerp(const AnimationPose& a, const AnimationPose& b, float t);
};

struct PoseKey {
  float time = 0.f;  // seconds from the state's start
  AnimationPose pose;
};

// One state of the machine: a frame sequence, procedural pose keys, or both.
struct AnimationState {
  std::string name;
  std::vector<SpritePtr> frames;  // empty: the sprite renderer keeps its sprite
  float fps = 10.f;
  bool loop = true;            // loops frames and poses; otherwise holds the last ones
  std::vector<PoseKey> poses;  // sorted by time; empty = neutral pose
  // When a non-looping state has finished, the machine moves on to this state ("" = stay).
  std::string next;

  float Length() const;  // seconds of one pass (frames or poses, the longer)
  SpritePtr FrameAt(float t) const;
  AnimationPose PoseAt(float t) const;
};

struct AnimatorCondition {
  enum class Kind { Trigger, IfTrue, IfFalse } kind = Kind::Trigger;
  std::string parameter;
};

struct AnimatorTransition {
  std::string from;  // "" = from any state (checked before the current state's own transitions)
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold; triggers used here are consumed
  bool canTransitionToSelf = false;           // only for any-state transitions
  std::vector<std::string> notFrom;           // any-state transitions skip these states
};

// The data of an animation state machine. Shared by every Animator that plays it; a
// character skin is one of these. Build it once, then treat it as read-only.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "") : name(std::move(name)) {}

  AnimationState& AddState(AnimationState state);  // the first state added is the default
  void AddTransition(AnimatorTransition transition);
  // Shorthands: from `from` ("" = any) to `to` when trigger fires / when bool has `value`.
  void OnTrigger(const std::string& from, const std::string& to, const std::string& trigger,
                 std::vector<std::string> notFrom = {});
  void OnBool(const std::string& from, const std::string& to, const std::string& param, bool value);
  void SetDefaultState(const std::string& state) { defaultState = state; }

  const AnimationState* FindState(const std::string& state) const;
  const std::string& DefaultState() const;
  const std::vector<AnimationState>& States() const { return states; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
  const std::string& Name() const { return name; }

 private:
  std::string name;
  std::string defaultState;
  std::vector<AnimationState> states;
  std::vector<AnimatorTransition> transitions;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace qf
