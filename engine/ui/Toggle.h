#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace qf {

class Graphic;
class ToggleGroup;

// An on/off control: a tap flips IsOn. Its graphic (a check mark) is shown only while on. In a
// ToggleGroup, turning one on turns the others off, and the group may forbid turning the last one
// off. onValueChanged is raised with the new state for every change made by the player or by
// SetIsOn, also for a toggle turned off by its group; not by SetIsOnWithoutNotify.
class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGraphic(Graphic* g);
  Graphic* GetGraphic() const;
  // nullptr leaves the group.
  void SetGroup(ToggleGroup* g);
  ToggleGroup* Group() const;

  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void UpdateGraphic();
  bool isOn = false;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
};

}  // namespace qf
