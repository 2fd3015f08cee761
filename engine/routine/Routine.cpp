/*
 * Runs coroutines across frames. Each co_await of a wait type stores its condition in the one
 * RoutineWait of the started routine's state, and the scheduler's Step polls those waits and
 * resumes the innermost coroutine of each routine whose wait is over. Nested routines share the
 * state of their outermost one: awaiting a child moves the state's leaf down to it, and finishing
 * moves it back up. The scheduler holds weak references only, so whoever keeps the pointer
 * returned by Start decides how long a routine lives.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace qf {

RoutineState* detail::StateOf(Routine::Handle h) { return h ? h.promise().state : nullptr; }

// Hands control straight back to the awaiting routine. After an error the state is already
// finished, so the continuation is skipped and the no-op handle returns control to whoever called
// resume().
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  p.finished = true;
  RoutineState* s = p.state;
  if (p.continuation && s && !s->finished) {
    s->leaf = p.continuation;
    return p.continuation;
  }
  if (s) s->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("A routine stopped with an error: " + what);
  if (state) state->finished = true;  // the outer routines never resume
}

// The child takes over the parent's state, so its own waits land where the scheduler looks.
// Returning the child starts it at once, without waiting for a frame.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  RoutineState* s = parent.promise().state;
  child.promise().state = s;
  child.promise().continuation = parent;
  if (s) s->leaf = child;
  return child;
}

namespace {
// A coroutine without a state writes its wait into a shared dummy that is not polled.
RoutineWait& WaitOf(Routine::Handle h) {
  static RoutineWait dummy;
  RoutineState* s = detail::StateOf(h);
  return s ? s->wait : dummy;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineWait& w = WaitOf(h);
  w = {};
  w.kind = RoutineWait::Kind::NextFrame;
  w.frame = Time::FrameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineWait& w = WaitOf(h);
  w = {};
  w.kind = RoutineWait::Kind::GameTime;
  w.frame = Time::FrameCount();
  // At game time 2.0 with 0.5 seconds, the wait is over once the clock reads 2.5.
  w.until = Time::GameTime() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineWait& w = WaitOf(h);
  w = {};
  w.kind = RoutineWait::Kind::RealTime;
  w.frame = Time::FrameCount();
  w.until = Time::RealtimeSinceStartup() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineWait& w = WaitOf(h);
  w = {};
  w.kind = RoutineWait::Kind::Until;
  w.frame = Time::FrameCount();
  w.predicate = predicate;
}

void WaitWhile::await_suspend(Routine::Handle h) {
  RoutineWait& w = WaitOf(h);
  w = {};
  w.kind = RoutineWait::Kind::Until;
  w.frame = Time::FrameCount();
  // The copy lets the stored wait outlive this awaiter. Negating it allows Ready to treat both
  // predicate waits as Until.
  auto p = predicate;
  w.predicate = [p] { return !p(); };
}

void Await::await_suspend(Routine::Handle h) {
  RoutineWait& w = WaitOf(h);
  w = {};
  w.kind = RoutineWait::Kind::Async;
  w.frame = Time::FrameCount();
  w.operation = operation;
}

void WaitForRoutine::await_suspend(Routine::Handle h) const {
  RoutineWait& w = WaitOf(h);
  w = {};
  w.kind = RoutineWait::Kind::Other;
  w.frame = Time::FrameCount();
  w.other = routine.State();
}

// ---------------------------------------------------------------------------------------------

RoutineScheduler& RoutineScheduler::Get() {
  static RoutineScheduler s;
  return s;
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->id = nextId++;
  state->owner = owner;
  state->root = std::move(routine);
  // Release gives up the handle, so it is wrapped again on the next line to keep the state owning
  // the frame.
  Routine::Handle h = state->root.Release();
  state->root = Routine(h);
  h.promise().state = state.get();
  state->leaf = h;
  // The promise's state and the leaf must be set before this, as the first co_await already writes
  // through them.
  Resume(*state);
  if (state->finished) return nullptr;
  list.push_back(state);
  return state;
}

// Except for Async and Other, a wait suspended on frame 10 is ready on frame 11 at the earliest,
// even for zero seconds.
bool RoutineScheduler::Ready(const RoutineState& s) {
  const RoutineWait& w = s.wait;
  const bool later = Time::FrameCount() > w.frame;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return later;
    case RoutineWait::Kind::GameTime:
      return later && Time::GameTime() + 1e-9 >= w.until;
    case RoutineWait::Kind::RealTime:
      return later && Time::RealtimeSinceStartup() + 1e-9 >= w.until;
    case RoutineWait::Kind::Until:
      return later && (!w.predicate || w.predicate());
    case RoutineWait::Kind::Async:
      return !w.operation || w.operation->IsDone();
    case RoutineWait::Kind::Other: {
      auto o = w.other.lock();
      return !o || o->finished || o->stopRequested;
    }
  }
  return true;
}

void RoutineScheduler::Resume(RoutineState& s) {
  if (s.finished || s.stopRequested || !s.leaf) return;
  ++s.running;
  // Cleared before resuming, because the coroutine stores its next wait during resume().
  s.wait = {};
  Routine::Handle leaf = s.leaf;
  leaf.resume();
  --s.running;
}

void RoutineScheduler::Step() {
  // Routines started during this pass are appended beyond n and first polled in the next one.
  // Indexing stays valid if the list reallocates.
  const size_t n = list.size();
  bool expired = false;
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> s = list[i].lock();
    if (!s) {
      expired = true;
      continue;
    }
    Component* owner = s->owner.Get();
    if (!owner) continue;
    if (s->finished || s->stopRequested) {
      if (!s->running) owner->ReleaseRoutine(s.get());
      continue;
    }
    // A routine that is still executing further up the call stack must not be resumed again.
    if (owner->IsDestroying() || s->running) continue;
    if (!Ready(*s)) continue;
    Resume(*s);
    if ((s->finished || s->stopRequested) && !s->running) {
      // The owner is looked up again because the resumed routine may have destroyed it.
      if (Component* o = s->owner.Get()) o->ReleaseRoutine(s.get());
    }
  }
  if (expired) std::erase_if(list, [](const auto& w) { return w.expired(); });
}

size_t RoutineScheduler::Count() const {
  size_t c = 0;
  for (auto& w : list)
    if (auto s = w.lock(); s && !s->finished) ++c;
  return c;
}

}  // namespace qf
