#pragma once
#include "UI/Misc/SimplePopupUI.h"

// Shown when the leaderboard cannot be opened (not signed in); its button asks for a manual
// sign-in (assets/ui/ServicesAlert.json). Lives in the boot scene, published in `instance`.
class ServicesAlert : public SimplePopupUI {
 public:
  static ServicesAlert* instance;
  // The sign-in button: closes the alert and starts an interactive sign-in.
  void ManualSignIn();

  void Awake() override;
  void OnDestroy() override;
};
