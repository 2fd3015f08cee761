#pragma once
#include <string>

#include "engine/core/Component.h"

// The two animation states of a popup panel, "Open" and "Close", played as tweens of the panel's
// scale and of the CanvasGroup on its object (added when missing). Real time, like the popup's own
// close delay, so that popups over the pause screen animate. "Close" ends (0.25 s) before PopupUI
// deactivates the panel (0.4 s).
class PopupAnimator : public qf::Component {
 public:
  static constexpr float OpenTime = 0.3f;
  static constexpr float CloseTime = 0.25f;

  // Unknown states are ignored. A state replaces the one playing.
  void Play(const std::string& state);
  const std::string& CurrentState() const { return current; }

  void Awake() override;

 private:
  std::string current;
};
