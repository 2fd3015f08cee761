/*
 * Supplies a push registration token on the desktop and keeps it in the data folder. Start reads
 * the stored token on the services' worker or makes a new one, and the report raises
 * TokenReceived. Listeners therefore have to be added before that report runs.
 */
#include <memory>
#include <random>

#include "engine/core/Time.h"
#include "engine/services/LocalProviders.h"
#include "engine/services/ServiceReports.h"
#include "engine/services/ServiceStore.h"

namespace qf {
namespace {

constexpr const char* TokenFile = "push-token";

// This device's registration token: made once, kept in the data folder.
class LocalPush : public PushService, public std::enable_shared_from_this<LocalPush> {
 public:
  explicit LocalPush(const ServicesConfig& c) : store(std::make_shared<ServiceStore>(c.dataDir)) {}

  void Start() override {
    auto s = store;
    // Weak, so queued work does not keep the service alive; if it is gone by then, no event is
    // raised.
    std::weak_ptr<LocalPush> self = weak_from_this();
    ServiceReports::Shared().Run(
        Time::RealtimeSinceStartup(), [s, self]() -> ServiceReports::Report {
          std::string token, error;
          bool found = false;
          // Any length other than 64 counts as no token and is replaced by 64 random hex digits.
          if (!s->Read(TokenFile, token, found, error) || !found || token.size() != 64) {
            std::random_device device;
            static const char* digits = "0123456789abcdef";
            token.clear();
            for (int i = 0; i < 64; ++i) token += digits[device() % 16];
            s->Write(TokenFile, token,
                     error);  // a token that cannot be kept is made anew next time
          }
          return [self, token] {
            if (auto p = self.lock()) p->TokenReceived.Raise(token);
          };
        });
  }

 private:
  std::shared_ptr<ServiceStore> store;
};

}  // namespace

std::shared_ptr<PushService> MakeLocalPush(const ServicesConfig& config) {
  return std::make_shared<LocalPush>(config);
}

}  // namespace qf
