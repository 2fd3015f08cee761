/*
 * Attaches both log handlers before starting the push service, so a token or message delivered
 * during the start already finds its listener.
 */
#include "Services/NotificationsManager.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

using namespace qf;

void NotificationsManager::Start() {
  PushService& push = Services::Push();
  push.TokenReceived.Add(this, [](std::string token) {
    Log::Info("Received Token: " + token.substr(0, 6) + "… (" + std::to_string(token.size()) +
              " characters, the rest withheld)");
  });
  push.MessageReceived.Add(
      this, [](PushMessage message) { Log::Info("Received a new Message from: " + message.from); });
  push.Start();
}
