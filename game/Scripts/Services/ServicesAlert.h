#pragma once
#include "UI/Misc/SimplePopupUI.h"

class ServicesManager;

// Shown when the leaderboard cannot be opened (not signed in); its button asks for a manual
// sign-in (assets/ui/ServicesAlert.json). Lives in the boot scene, published in `instance`, made
// with the services manager it signs in through, which outlives it.
class ServicesAlert : public SimplePopupUI {
 public:
  explicit ServicesAlert(ServicesManager& services) : services(services) {}

  static ServicesAlert* instance;
  // The sign-in button: closes the alert and starts an interactive sign-in.
  void ManualSignIn();

  void Awake() override;
  void OnDestroy() override;

 private:
  ServicesManager& services;
};
