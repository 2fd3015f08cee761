#include "Services/LeaderboardsButton.h"

#include "Services/ServicesAlert.h"
#include "Services/ServicesManager.h"

void LeaderboardsButton::OpenLeaderboards() {
  if (ServicesManager::instance && ServicesManager::instance->ShowLeaderboardUI()) return;
  ServicesAlert* alert = servicesAlert.Get();
  if (!alert) alert = ServicesAlert::instance;
  if (alert) alert->Show();
}
