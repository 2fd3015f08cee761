#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/AsyncOperation.h"

namespace qf {

class Component;
struct RoutineState;

// A frame routine: a coroutine that suspends across frames. Move-only; owns its coroutine frame.
// Started with Component::StartRoutine, which runs it at once up to its first suspension; the
// component then owns it, and destroying the component or deactivating its object destroys the
// routine (its locals are destroyed and it never resumes).
//
// Write routines as member functions or free functions taking parameters by value. g++ 12:
// never make a capturing lambda a coroutine, and never put a capturing lambda and co_await in one
// full-expression; build the awaitable on its own line first. After every co_await, re-check
// handles to other objects.
class Routine {
 public:
  struct promise_type {
    promise_type() {}  // user-written on purpose (g++ 12)
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    RoutineState* state = nullptr;
    std::coroutine_handle<promise_type> continuation{};
    bool finished = false;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle = o.handle;
      o.handle = {};
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle); }
  bool Done() const { return !handle || handle.promise().finished; }

  // Awaiting a routine runs it as a nested step of the awaiting one: the outer routine resumes
  // when the inner one finishes.
  struct NestedAwaiter {
    Handle child;
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child || child.promise().finished; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };
  NestedAwaiter operator co_await() && {
    Handle h = handle;
    handle = {};
    return NestedAwaiter{h};
  }

  Handle Release() {
    Handle h = handle;
    handle = {};
    return h;
  }

 private:
  void Destroy() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle{};
};

// What a suspended routine waits for; checked once per frame in the routine step.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Until, Async, Other };
  Kind kind = Kind::None;
  uint64_t frame = 0;  // frame on which it suspended
  double until = 0.0;  // clock reading to reach
  std::function<bool()> predicate;
  AsyncOperationPtr operation;
  std::weak_ptr<RoutineState> other;
};

// A started routine, owned by its component.
struct RoutineState {
  Routine root;
  Routine::Handle leaf{};  // innermost coroutine, the one to resume
  RoutineWait wait;
  uint64_t id = 0;
  Ref<Component> owner;
  int running = 0;
  bool finished = false;
  bool stopRequested = false;
};

// A weak reference to a started routine; empty or finished routines report !IsRunning().
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
  bool IsRunning() const {
    auto s = state.lock();
    return s && !s->finished && !s->stopRequested;
  }
  explicit operator bool() const { return IsRunning(); }
  std::weak_ptr<RoutineState> State() const { return state; }

 private:
  std::weak_ptr<RoutineState> state;
};

namespace detail {
RoutineState* StateOf(Routine::Handle h);
}

// --- Awaitables. Each names its clock. ---
// Every awaitable has a user-written constructor: g++ 12 destroys an aggregate-initialised
// temporary awaiter twice when it holds members with destructors.

// Resumes on the next frame's routine step.
struct NextFrame {
  NextFrame() {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time (scaled) have passed; frozen while the time scale is 0.
// Always waits at least one frame.
struct WaitForSeconds {
  float seconds = 0.f;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0.f;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first routine step (from the next frame on) where the predicate holds.
// g++ 12 destroys a capturing lambda twice when it is a temporary of the co_await expression:
// always name it first — `WaitUntil w([this] { return done; }); co_await w;`.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Resumes on the first routine step where the predicate no longer holds.
struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Resumes once the operation completes (at once if it already has).
struct Await {
  AsyncOperationPtr operation;
  explicit Await(AsyncOperationPtr op) : operation(std::move(op)) {}
  bool await_ready() const noexcept { return !operation || operation->IsDone(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Resumes once another started routine has finished or been stopped.
struct WaitForRoutine {
  RoutineHandle routine;
  explicit WaitForRoutine(RoutineHandle r) : routine(std::move(r)) {}
  bool await_ready() const noexcept { return !routine.IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace qf
