/*
 * Holds the members of a group and keeps at most one of them on. Toggles register themselves and
 * report being turned on; the group answers by calling Set on the others. Start settles the state
 * once the members have joined.
 */
#include "engine/ui/ToggleGroup.h"
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace qf {

void ToggleGroup::SetAllowSwitchOff(bool v) {
  allowSwitchOff = v;
  if (Started()) EnsureValidState();  // before that, Start settles the choice once all have joined
}

// Returns a copy, so a handler that joins or leaves during a loop over it doesn't disturb that
// loop.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles)
    if (Toggle* t = r.Get()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // Toggle::Set refuses to turn off the last one while this is false, so it is lifted for the loop
  // and then restored.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& t) {
  // Drops references to toggles that no longer exist before looking for a duplicate.
  std::erase_if(toggles, [](const Ref<Toggle>& r) { return !r; });
  for (const auto& r : toggles)
    if (r.Get() == &t) return;
  toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase_if(toggles, [&t](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  const bool keep = allowSwitchOff;
  allowSwitchOff = true;  // the others may go off now that `on` is on
  for (Toggle* t : Toggles())
    if (t != &on) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
  const auto members = Toggles();
  if (members.empty()) return;
  if (Toggle* first = FirstActiveToggle()) {
    NotifyToggleOn(*first, true);  // several on (set before joining): the first one stays
  } else if (!allowSwitchOff) {
    // Goes through SetIsOn, so onValueChanged is raised for this choice too.
    members.front()->SetIsOn(true);
  }
}

void ToggleGroup::Start() { EnsureValidState(); }

}  // namespace qf
