#pragma once
#include "engine/core/Component.h"

// Listens to push messages: the registration token and incoming messages are logged (the token
// only by its first characters: it identifies the device), nothing is shown.
class NotificationsManager : public qf::Component {
 public:
  void Start() override;
};
