#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace qf {

Component::~Component() {
  // Frames are destroyed here at the latest; none of them is running (destruction is deferred
  // to the flush, outside the routine step).
  routines.clear();
}

Transform& Component::transform() const { return ownerObject->transform; }

bool Component::IsActiveAndEnabled() const {
  return enabled && ownerObject && ownerObject->ActiveInHierarchy() && !ownerObject->Dormant() &&
         awoken && !destroyed;
}

bool Component::CompareTag(const std::string& tag) const {
  return ownerObject && ownerObject->tag == tag;
}

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  UpdateEnabledState();
}

void Component::UpdateEnabledState() {
  bool should = IsActiveAndEnabled();
  if (should && !enabledNow) {
    enabledNow = true;
    OnEnable();
  } else if (!should && enabledNow) {
    enabledNow = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!ownerObject || !ownerObject->ActiveInHierarchy() || destroyed) {
    Log::Error("Cannot start a routine on inactive object \"" +
               (ownerObject ? ownerObject->name : std::string()) + "\"");
    return {};
  }
  auto state = RoutineScheduler::Get().Start(this, std::move(routine));
  if (!state) return {};
  if (state->finished || state->stopRequested) {
    // It stopped itself (or was stopped) during its first run; nothing to keep.
    return {};
  }
  routines.push_back(state);
  return RoutineHandle(state);
}

void Component::ReleaseRoutine(RoutineState* state) {
  auto it =
      std::find_if(routines.begin(), routines.end(), [state](auto& s) { return s.get() == state; });
  if (it == routines.end()) return;
  if ((*it)->running) {
    (*it)->stopRequested = true;
    return;
  }
  std::shared_ptr<RoutineState> keep = std::move(*it);
  routines.erase(it);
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
  for (auto& s : routines) {
    s->stopRequested = true;
    (s->running ? keep : drop).push_back(s);
  }
  routines = std::move(keep);
  drop.clear();
}

size_t Component::RoutineCount() const {
  size_t n = 0;
  for (auto& s : routines)
    if (!s->finished && !s->stopRequested) ++n;
  return n;
}

}  // namespace qf
