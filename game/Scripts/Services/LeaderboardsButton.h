#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ServicesAlert;
class ServicesManager;

// The menu's leaderboard button: opens the current mode's board, or the services alert when the
// player is not signed in. Made with the boot scene's services manager, which outlives it.
class LeaderboardsButton : public qf::Component {
 public:
  explicit LeaderboardsButton(ServicesManager& services) : services(services) {}

  // Set by the scene builder; nothing opens without it.
  qf::Ref<ServicesAlert> servicesAlert;
  void OpenLeaderboards();

 private:
  ServicesManager& services;
};
