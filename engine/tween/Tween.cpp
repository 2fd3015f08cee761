/*
 * Holds the clock and life cycle shared by the tween kinds. Advance adds a frame's delta and hands
 * the new position to Goto, which turns it into a loop index and a local time, calls the
 * subclass's Begin and Render, and raises the callbacks. A callback may kill the tween, so
 * `killed` is tested again after such calls. Being completed can be undone by moving back or by
 * Rewind; being killed is final.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"

namespace qf {
namespace {
// Frame deltas summed in float fall short of round times (60 × 1/60 < 1); closer than this counts
// as reached.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

Tween& Tween::SetEase(Ease e) {
  ease = e;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int n, LoopType type) {
  // Any negative count means endless, and 0 becomes one loop.
  loops = n < 0 ? -1 : std::max(1, n);
  loopType = type;
  return *this;
}
Tween& Tween::SetRealTime(bool real) {
  realTime = real;
  return *this;
}
Tween& Tween::SetLink(const void* key, std::function<bool()> alive) {
  target = key;
  targetAlive = std::move(alive);
  return *this;
}
Tween& Tween::SetTarget(const Object* t) {
  if (!t) return SetLink(nullptr, nullptr);
  Ref<Object> ref(const_cast<Object*>(t));
  return SetLink(t, [ref] { return ref.Alive(); });
}
Tween& Tween::OnStart(std::function<void()> fn) {
  onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  onKill = std::move(fn);
  return *this;
}

bool Tween::IsTargetAlive() const { return !targetAlive || targetAlive(); }

float Tween::FullDuration() const {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  // The delay counts once, not per loop: delay 0.5 and three loops of 2 seconds give 6.5.
  return delay + Duration() * static_cast<float>(loops);
}

void Tween::Kill(bool complete) {
  if (killed) return;
  // An endless tween has no end to jump to, so it is killed without completing.
  if (complete && !completed && loops >= 0 && IsTargetAlive()) {
    auto keep = shared_from_this();  // callbacks may drop the last owner
    Goto(FullDuration());
  }
  if (killed) return;  // a callback killed it already
  killed = true;
  RaiseKill();
}

void Tween::RaiseKill() {
  // Moved out before the call, so the handler runs at most once even if it reaches this tween
  // again.
  if (auto fn = std::move(onKill)) {
    onKill = nullptr;
    fn();
  }
}

bool Tween::Advance(float dt) {
  if (killed) return false;
  // A paused tween answers true, which keeps it in the manager's list.
  if (paused || completed) return !completed;
  Goto(position + std::max(0.f, dt));
  return !completed && !killed;
}

void Tween::Rewind() {
  completed = false;
  position = 0.f;
  // `started` stays set, so a replay runs neither Begin nor onStart again.
  renderedLoop = -1;
}

void Tween::Goto(float pos) {
  if (killed) return;
  const float full = FullDuration();
  pos = std::clamp(pos, 0.f, full);
  if (pos >= full - kTimeEpsilon) pos = full;
  // A finished tween that is driven to its end again raises nothing twice.
  if (completed && pos >= full) return;
  position = pos;
  const float local = pos - delay;
  if (local < 0.f) {
    // Moved back before the start (a parent sequence playing backwards): show the start value.
    if (started && renderedLoop >= 0) {
      Render(0.f, Evaluate(ease, 0.f));
      renderedLoop = 0;
    }
    completed = false;
    return;
  }
  if (!started) {
    started = true;
    Begin();
    if (onStart) onStart();
    if (killed) return;
  }
  const float d = Duration();
  const bool ends = loops >= 0 && pos >= full;
  int loop = 0;
  float t = 0.f;
  if (d <= 0.f) {
    loop = ends ? std::max(0, loops - 1) : 0;
  } else if (ends) {
    // Division would name a loop that does not exist: two loops of 1 second at position 2 give
    // index 2, while the end belongs to loop 1 at time 1.
    loop = loops - 1;
    t = d;
  } else {
    // With d = 0.5 a local time of 0.49995 already counts as loop 1, and the max below lifts its
    // slightly negative time to 0.
    loop = static_cast<int>(std::floor((local + kTimeEpsilon) / d));
    t = std::max(0.f, local - static_cast<float>(loop) * d);
  }
  auto shown = [&](int l, float lt) {
    return (loopType == LoopType::Yoyo && (l & 1)) ? d - lt : lt;
  };
  auto render = [&](int l, float lt) {
    const float st = shown(l, lt);
    Render(st, d <= 0.f ? 1.f : Evaluate(ease, st / d));
  };
  if (renderedLoop >= 0 && loop != renderedLoop && d > 0.f) {
    // Finish the loop that was left, so nothing in its tail is skipped, then begin the new one.
    if (loop > renderedLoop) {
      // Going from loop 0 to 2.5 with d = 1 renders the ends of loops 0 and 1, then loop 2 at 0.5.
      for (int l = renderedLoop; l < loop && !killed; ++l) {
        render(l, d);
        if (loopType == LoopType::Restart) RestartLoop();
      }
    } else if (loopType == LoopType::Restart) {
      RestartLoop();
    }
    if (killed) return;
  }
  if (!ends) completed = false;
  render(loop, t);
  renderedLoop = loop;
  if (killed) return;
  if (onUpdate) onUpdate();
  if (killed) return;
  if (ends) {
    // Set before the callback, so a Kill(true) from inside it does not jump to the end again.
    completed = true;
    if (onComplete) onComplete();
  }
}

}  // namespace qf
