#pragma once
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace qf {

// Runs the frame routines of every component, once per frame, in start order.
class RoutineScheduler {
 public:
  static RoutineScheduler& Get();

  // Runs `routine` at once up to its first suspension; returns its state (nullptr when it already
  // finished). The caller (the component) keeps the returned shared pointer: it owns the routine.
  std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
  // Resumes every routine whose wait is over.
  void Step();
  // Number of routines alive (tests and leak checks).
  size_t Count() const;
  void Clear() { list.clear(); }

  static bool Ready(const RoutineState& s);
  static void Resume(RoutineState& s);

 private:
  std::vector<std::weak_ptr<RoutineState>> list;
  uint64_t nextId = 1;
};

}  // namespace qf
