#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/AnimatorPlayback.h"

namespace qf {

class SpriteRenderer;

// Plays an AnimatorController on the SpriteRenderer of its object (or the first one among its
// children): the current state's frame becomes the renderer's sprite and its pose the
// renderer's pose. Steps after Update (in LateUpdate), on game time unless `useUnscaledTime`.
// Swapping the controller (a skin change) restarts at the new controller's default state;
// bools carry over, triggers do not.
class Animator : public Component {
 public:
  float speed = 1.f;
  bool useUnscaledTime = false;

  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& Controller() const { return playback.Controller(); }
  // Back to the default state with the current controller (a rebind after a controller edit).
  void Rebind();

  void SetTrigger(const std::string& name) { playback.SetTrigger(name); }
  void ResetTrigger(const std::string& name) { playback.ResetTrigger(name); }
  bool IsTriggerSet(const std::string& name) const { return playback.IsTriggerSet(name); }
  void SetBool(const std::string& name, bool value) { playback.SetBool(name, value); }
  bool GetBool(const std::string& name) const { return playback.GetBool(name); }
  // Jumps to a state now; unknown states are logged and ignored.
  void Play(const std::string& state);

  const std::string& CurrentState() const { return playback.CurrentState(); }
  bool IsInState(const std::string& state) const { return playback.IsInState(state); }
  float NormalizedTime() const { return playback.NormalizedTime(); }

  // Advances by dt seconds now and applies the result (LateUpdate calls it each frame).
  void Step(float dt);
  SpriteRenderer* Target();

 protected:
  void LateUpdate() override;

 private:
  void Apply();
  AnimatorPlayback playback;
  Ref<SpriteRenderer> target;
};

}  // namespace qf
