/*
 * A false return from the manager, given while it is not connected, sends the tap on to the alert.
 */
#include "Services/LeaderboardsButton.h"

#include "Services/ServicesAlert.h"
#include "Services/ServicesManager.h"

void LeaderboardsButton::OpenLeaderboards() {
  if (services.ShowLeaderboardUI()) return;
  if (ServicesAlert* alert = servicesAlert.Get()) alert->Show();
}
