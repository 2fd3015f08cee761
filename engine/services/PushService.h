#pragma once
#include <string>

#include "engine/core/Event.h"

namespace qf {

// Push messages, as the game uses them. Events are raised on the main thread.
//
// A phone binding provides: the registration token when the platform gives one, and every
// incoming message with its sender.
struct PushMessage {
  std::string from;
  std::string body;
};

class PushService {
 public:
  virtual ~PushService() = default;
  Event<std::string> TokenReceived;
  Event<PushMessage> MessageReceived;
  // Starts delivering: the token (when known) and messages are raised from the next frame on.
  virtual void Start() = 0;
};

}  // namespace qf
