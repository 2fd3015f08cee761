/*
 * Publishes the alert that woke last and turns a tap on its button into one sign-in request.
 */
#include "Services/ServicesAlert.h"

#include "Services/ServicesManager.h"

ServicesAlert* ServicesAlert::instance = nullptr;

void ServicesAlert::Awake() {
  SimplePopupUI::Awake();
  instance = this;
}

void ServicesAlert::OnDestroy() {
  // A later alert may already have taken the pointer, and must keep it.
  if (instance == this) instance = nullptr;
}

void ServicesAlert::ManualSignIn() {
  if (!IsShowing()) return;
  Close();
  services.ManuallyAuthenticate();
}
