#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace qf {

Component::~Component() {
  // Frames are destroyed here at the latest; none of them is running (destruction is deferred
  // to the flush, outside the routine step).
  routines_.clear();
}

Transform& Component::transform() const { return gameObject_->transform; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !gameObject_->Dormant() && awoken_ &&
         !destroyed_;
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->tag == tag; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  UpdateEnabledState();
}

void Component::UpdateEnabledState() {
  bool should = IsActiveAndEnabled();
  if (should && !enabledNow_) {
    enabledNow_ = true;
    OnEnable();
  } else if (!should && enabledNow_) {
    enabledNow_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_ || !gameObject_->ActiveInHierarchy() || destroyed_) {
    Log::Error("Cannot start a routine on inactive object \"" + (gameObject_ ? gameObject_->name : std::string()) +
               "\"");
    return {};
  }
  auto state = RoutineScheduler::Get().Start(this, std::move(routine));
  if (!state) return {};
  if (state->finished || state->stopRequested) {
    // It stopped itself (or was stopped) during its first run; nothing to keep.
    return {};
  }
  routines_.push_back(state);
  return RoutineHandle(state);
}

void Component::ReleaseRoutine(RoutineState* state) {
  auto it = std::find_if(routines_.begin(), routines_.end(), [state](auto& s) { return s.get() == state; });
  if (it == routines_.end()) return;
  if ((*it)->running) {
    (*it)->stopRequested = true;
    return;
  }
  std::shared_ptr<RoutineState> keep = std::move(*it);
  routines_.erase(it);
  keep.reset();  // destroys the coroutine frames
}

void Component::StopRoutine(const RoutineHandle& handle) {
  auto s = handle.State().lock();
  if (!s || s->owner.Get() != this) return;
  s->stopRequested = true;
  ReleaseRoutine(s.get());
}

void Component::StopAllRoutines() {
  // Routines on the stack (the caller itself, or ones that started it) are only marked; the
  // scheduler destroys them once they suspend.
  std::vector<std::shared_ptr<RoutineState>> keep;
  std::vector<std::shared_ptr<RoutineState>> drop;
  for (auto& s : routines_) {
    s->stopRequested = true;
    (s->running ? keep : drop).push_back(s);
  }
  routines_ = std::move(keep);
  drop.clear();
}

size_t Component::RoutineCount() const {
  size_t n = 0;
  for (auto& s : routines_)
    if (!s->finished && !s->stopRequested) ++n;
  return n;
}

}  // namespace qf
