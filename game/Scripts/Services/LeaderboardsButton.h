#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ServicesAlert;

// The menu's leaderboard button: opens the current mode's board, or the services alert when the
// player is not signed in.
class LeaderboardsButton : public qf::Component {
 public:
  qf::Ref<ServicesAlert> servicesAlert;
  void OpenLeaderboards();
};
