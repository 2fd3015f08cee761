#pragma once

#include "engine/core/Component.h"

namespace qf {

// Fades and gates a whole subtree: the alphas of nested groups multiply; a group that is not
// interactable disables every control below it; one that does not block raycasts lets pointer
// input through to whatever lies beneath.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float a);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool v) { interactable = v; }
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }

 private:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace qf
