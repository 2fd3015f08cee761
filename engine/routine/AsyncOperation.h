#pragma once
#include <memory>

#include "engine/core/Event.h"

namespace qf {

// Something that completes on a later frame (scene load, web request, localisation start-up).
// Completion always happens on the main thread. Await it from a routine with `co_await Await(op)`.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool IsDone() const { return done; }
  float Progress() const { return done ? 1.f : progress; }
  void SetProgress(float p) { progress = p; }
  // Marks the operation done and raises `completed` once; later calls do nothing.
  void Complete() {
    if (done) return;
    done = true;
    completed.Raise();
  }
  Event<> completed;

 private:
  bool done = false;
  float progress = 0.f;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace qf
