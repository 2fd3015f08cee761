#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace qf {

// Steps every running tween once per frame, in the engine's tween step (after frame routines,
// before late update), with the frame's game delta or its real delta. One manager per process;
// tweens made with the factories register here, and the manager hooks itself into the running
// Engine on the first Add (a new Engine drops the tweens left over from the previous one).
// Tweens added during a step are first stepped in the next one.
class TweenManager {
 public:
  static TweenManager& Main();

  void Add(TweenPtr tween);
  // gameDelta: scaled seconds of this frame; realDelta: unscaled seconds.
  void Update(float gameDelta, float realDelta);
  // Kills every running tween (not sequence children) whose target is `target`; returns how many.
  int Kill(const void* target, bool complete = false);
  // Drops everything without any callback (engine shutdown, tests).
  void KillAll();
  // Running top-level tweens.
  size_t Count() const;
  bool IsTweening(const void* target) const;

 private:
  void HookEngine();
  Event<>::Subscription hook;
  bool hooked = false;
  std::vector<TweenPtr> tweens;
  std::vector<TweenPtr> added;
  bool updating = false;
};

}  // namespace qf
