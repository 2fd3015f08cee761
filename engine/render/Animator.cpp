/*
 * Advances a playback each frame and copies its current frame and pose onto a sprite renderer.
 * Controller changes, successful jumps and steps all end in Apply, so the renderer shows the new
 * state without waiting for the next LateUpdate.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace qf {

void Animator::SetController(AnimatorControllerPtr controller) {
  playback.SetController(std::move(controller));
  Apply();
}

void Animator::Rebind() {
  playback.SetController(playback.Controller());
  Apply();
}

void Animator::Play(const std::string& state) {
  if (!playback.Play(state)) {
    Log::Error("Animator on " + gameObject()->name + ": no state named " + state);
    return;
  }
  Apply();
}

// The renderer found is cached in target; the search runs again only while that reference yields
// null.
SpriteRenderer* Animator::Target() {
  if (SpriteRenderer* t = target.Get()) return t;
  SpriteRenderer* t = gameObject()->GetComponent<SpriteRenderer>();
  if (!t) t = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
  target = t;
  return t;
}

void Animator::Step(float dt) {
  playback.Step(dt * speed);
  Apply();
}

void Animator::LateUpdate() {
  Step(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Apply() {
  if (!playback.Controller()) return;
  SpriteRenderer* t = Target();
  if (!t) return;
  // A null frame keeps the previous sprite, while the pose is still overwritten.
  if (SpritePtr frame = playback.CurrentFrame()) t->sprite = std::move(frame);
  t->pose = playback.CurrentPose();
}

}  // namespace qf
