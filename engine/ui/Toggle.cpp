/*
 * Keeps a toggle's state, its check mark and its group in step. Taps and both setters go through
 * Set, which may refuse to turn off the group's last toggle and otherwise lets the group turn the
 * others off.
 */
#include "engine/ui/Toggle.h"
#include "engine/core/GameObject.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace qf {

void Toggle::SetGraphic(Graphic* g) {
  graphic = g;
  UpdateGraphic();
}

Graphic* Toggle::GetGraphic() const { return graphic.Get(); }

ToggleGroup* Toggle::Group() const { return group.Get(); }

void Toggle::SetGroup(ToggleGroup* g) {
  ToggleGroup* old = group.Get();
  if (old == g) return;
  // Leaves the old group before joining the new one, so it is never listed in both.
  if (old) old->Unregister(*this);
  group = g;
  if (g) {
    g->Register(*this);
    if (isOn) g->NotifyToggleOn(*this, true);
  }
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group.Get();
  // The one toggle on in a group that must keep one on stays on.
  if (!on && isOn && g && !g->AllowSwitchOff()) {
    bool otherOn = false;
    for (Toggle* t : g->Toggles())
      if (t != this && t->isOn) otherOn = true;
    if (!otherOn) return;
  }
  if (on == isOn) return;
  // Stored before anyone is told, so handlers see the new state. The others in the group raise
  // their events before this toggle does.
  isOn = on;
  UpdateGraphic();
  if (on && g) g->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Raise(isOn);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::Start() {
  Selectable::Start();
  UpdateGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group.Get()) g->Unregister(*this);
}

}  // namespace qf
