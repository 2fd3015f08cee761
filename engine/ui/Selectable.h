#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace qf {

class Graphic;

// Base of the controls. Shows its state on its target graphic (by default the first Graphic of its
// object): pressed darkens it and shrinks the object a little; not interactable (itself or any
// CanvasGroup above) greys it out and ignores the pointer. The pointer still stops at a disabled
// control: it does not fall through to what lies beneath.
class Selectable : public Component, public PointerHandler {
 public:
  bool Interactable() const { return interactable; }
  void SetInteractable(bool v);
  // Interactable here and in every group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed; }
  // How much the object shrinks while pressed (1 = not at all).
  void SetPressedScale(float s) { pressedScale = s; }
  void SetTargetGraphic(Graphic* g);
  Graphic* TargetGraphic() const;
  // Colours multiplied into the target graphic's own while pressed and while not interactable
  // (defaults: a fifth darker; 40% darker at 70% opacity).
  void SetTints(Color pressedTint, Color disabledTint);
  Color PressedTint() const { return pressedTint; }
  Color DisabledTint() const { return disabledTint; }

  bool WantsPress() const override { return true; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  void ApplyState();
  bool interactable = true;
  bool pressed = false;
  Ref<Graphic> target;
  bool targetSet = false;
  Color baseColor{1, 1, 1, 1};
  bool baseCaptured = false;
  Vector2 baseScale{1, 1};
  float pressedScale = 0.95f;
  Color pressedTint{0.8f, 0.8f, 0.8f, 1.f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};
  bool scaled = false;
  int shownState = -1;  // 0 normal, 1 pressed, 2 disabled
};

// A control that raises onClick when pressed and released over it (not after a drag).
class Button : public Selectable {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace qf
