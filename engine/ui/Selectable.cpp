/*
 * Folds the interactable flag, the groups above and the pointer's press into one state number,
 * then shows it through a graphic's colour and the object's scale. State changes end in
 * ApplyState, which returns early when that state is already shown. LateUpdate repeats the call so
 * that a group switched above is noticed without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace qf {
void Selectable::SetInteractable(bool v) {
  interactable = v;
  if (!v) pressed = false;
  ApplyState();
}

bool Selectable::IsInteractable() const {
  if (!interactable || !gameObject()) return false;
  return UiTree::StateOf(*gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
  if (Graphic* old = TargetGraphic(); old && baseCaptured) old->SetColor(baseColor);
  target = g;
  targetSet = true;
  // Dropping the base and the shown state makes ApplyState read the new graphic's own colour and
  // paint it, though the state itself has not moved.
  baseCaptured = false;
  shownState = -1;
  ApplyState();
}

void Selectable::SetTints(Color pressedTint_, Color disabledTint_) {
  pressedTint = pressedTint_;
  disabledTint = disabledTint_;
  // Only in state 0 does the graphic carry its untinted colour, so it is read before shownState is
  // reset.
  if (Graphic* g = TargetGraphic(); g && baseCaptured && shownState == 0) baseColor = g->GetColor();
  shownState = -1;  // repaint from the kept base colour with the new tints
  ApplyState();
}

Graphic* Selectable::TargetGraphic() const {
  if (targetSet) return target.Get();
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed = false;
  ApplyState();
}

void Selectable::Start() { ApplyState(); }

void Selectable::LateUpdate() { ApplyState(); }

void Selectable::OnDisable() {
  pressed = false;
  ApplyState();
}

void Selectable::ApplyState() {
  const int state = !IsInteractable() ? 2 : pressed ? 1 : 0;
  if (state == shownState) return;
  Graphic* g = TargetGraphic();
  if (g) {
    if (!baseCaptured) {
      baseColor = g->GetColor();
      baseCaptured = true;
    } else if (shownState == 0) {
      baseColor = g->GetColor();  // the colour may have been changed by code while normal
    }
    // Tinting starts from the base, so tints never pile up: red 0.5 shows 0.4 pressed, then 0.3
    // disabled, not 0.24.
    Color c = baseColor;
    if (state != 0) {
      const Color& tint = state == 1 ? pressedTint : disabledTint;
      c.r *= tint.r;
      c.g *= tint.g;
      c.b *= tint.b;
      c.a *= tint.a;
    }
    g->SetColor(c);
  }
  if (GameObject* go = gameObject()) {
    // The scaled flag keeps baseScale from being captured off an already shrunken object.
    if (state == 1 && !scaled && pressedScale != 1.f) {
      baseScale = go->transform.LocalScale();
      go->transform.SetLocalScale(baseScale * pressedScale);
      scaled = true;
    } else if (state != 1 && scaled) {
      go->transform.SetLocalScale(baseScale);
      scaled = false;
    }
  }
  shownState = state;
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Raise();
}

}  // namespace qf
