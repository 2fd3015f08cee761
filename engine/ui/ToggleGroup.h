#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qf {

class Toggle;

// Makes its toggles exclusive: at most one is on. Unless switching off is allowed, one always is:
// tapping the toggle that is on leaves it on, and a group whose toggles are all off turns its
// first one on when it starts (so a screen may build its toggles in any order). Members are the
// toggles that named this group with Toggle::SetGroup and still exist; one that joins while on
// turns the others off.
class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff; }
  void SetAllowSwitchOff(bool v);
  bool AnyTogglesOn() const;
  // The first member that is on, or nullptr.
  Toggle* FirstActiveToggle() const;
  std::vector<Toggle*> Toggles() const;
  // Turns every member off, also when switching off is not allowed (until the next tap).
  void SetAllTogglesOff(bool notify = true);

  void Start() override;

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  // `on` was just turned on: the others go off.
  void NotifyToggleOn(Toggle& on, bool notify);
  void EnsureValidState();
  bool allowSwitchOff = false;
  std::vector<Ref<Toggle>> toggles;
};

}  // namespace qf
