#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace qf {

class Object;
class Sequence;

enum class LoopType { Restart, Yoyo };

// A timed change of something, owned by the TweenManager once created (or by the Sequence it was
// added to). Tweens start on the first tween step after they were made; every setter below must be
// called before that (in the same frame). A tween with a target dies silently, without OnComplete,
// on the first tween step after the target is destroyed. All callbacks run inside the engine's
// tween step, on the main thread; they may create and kill tweens.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Default ease: OutQuad for value tweens, Linear for sequences.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops = -1 repeats for ever (not allowed inside a sequence: counted once there).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: counts real (unscaled) time, so it runs while the game time scale is 0.
  Tween& SetRealTime(bool realTime = true);
  // The tween dies with `target` (any engine object: a component or a game object); the manager's
  // Kill(target) finds it by this target.
  Tween& SetTarget(const Object* target);
  // The tween dies once `alive` answers false (checked before every step). `key` identifies the
  // target for TweenManager::Kill(key).
  Tween& SetLink(const void* key, std::function<bool()> alive);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Stops the tween for good. With complete = true it first jumps to its end and raises
  // OnComplete. A tween inside a sequence is killed with its sequence only; killing it alone
  // makes the sequence skip it from then on.
  void Kill(bool complete = false);
  void Pause() { paused = true; }
  void Play() { paused = false; }

  bool IsActive() const { return !killed; }
  bool IsPlaying() const { return !killed && !paused && !completed; }
  bool IsComplete() const { return completed; }
  bool IsRealTime() const { return realTime; }
  bool IsTargetAlive() const;
  const void* Target() const { return target; }
  Ease GetEase() const { return ease; }
  float Delay() const { return delay; }
  int Loops() const { return loops; }
  // One loop, without the delay.
  virtual float Duration() const = 0;
  // Delay plus every loop; infinity for endless loops.
  float FullDuration() const;
  // Seconds since the tween was started, delay included.
  float Elapsed() const { return position; }

  // Moves the tween by dt seconds of its own clock. Called by the TweenManager (or the sequence
  // that owns it); returns false once the tween is finished or killed.
  bool Advance(float dt);
  // Puts the tween at `position` seconds since its start (delay included), applying the value and
  // raising start, update and completion callbacks on the way forward.
  void Goto(float position);

  // Clears the played state so a restarting parent loop can play it again; captured start values
  // are kept, so the replay starts where the first play started.
  virtual void Rewind();

 protected:
  explicit Tween(Ease defaultEase) : ease(defaultEase) {}

  // Called once, when the tween's time first passes its delay: capture start values here.
  virtual void Begin() {}
  // Applies local time `t` in [0, Duration()] of one loop; eased = the ease over t / Duration().
  virtual void Render(float t, float eased) = 0;
  // A Restart loop begins again at local time 0.
  virtual void RestartLoop() {}

  friend class Sequence;
  friend class TweenManager;

  Ease ease;
  float delay = 0.f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool paused = false;
  bool started = false;  // Begin() ran
  bool completed = false;
  bool killed = false;
  const void* target = nullptr;
  std::function<bool()> targetAlive;  // empty: no target, lives until done or killed
  float position = 0.f;               // seconds since start, delay included
  int renderedLoop = -1;              // loop index of the last Render, -1 before the first
  Sequence* parent = nullptr;
  std::function<void()> onStart, onUpdate, onComplete, onKill;

 private:
  void Finish();
  void RaiseKill();
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace qf
