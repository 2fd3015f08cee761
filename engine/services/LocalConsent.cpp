/*
 * Asks for the player's consent through the game's own screen and keeps the answer in a file in
 * the data folder. Update reads that file on the services' worker, and its report sets the status
 * and whether a form can be loaded; LoadConsentForm looks at that flag, so it yields a form only
 * after an Update has reported. The form hands the question to the consent presenter and writes
 * the answer before reporting the dismissal. Service, forms and queued work share one
 * ConsentState, so it lives until the last of them lets go.
 */
#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/LocalPresenters.h"
#include "engine/services/LocalProviders.h"
#include "engine/services/ServiceReports.h"
#include "engine/services/ServiceStore.h"

namespace qf {
namespace {

constexpr const char* ConsentFile = "consent.json";
double Now() { return Time::RealtimeSinceStartup(); }

// What the provider knows; touched on the main thread only (in reports).
struct ConsentState {
  ConsentMode mode = ConsentMode::NotRequired;
  float latency = 0.f;
  ConsentStatus status = ConsentStatus::Unknown;
  // Set by the report of Update alone; until one has run, loading a form ends in an error.
  bool formAvailable = false;
  std::shared_ptr<ServiceStore> store;
};

class LocalConsentForm : public ConsentForm {
 public:
  explicit LocalConsentForm(std::shared_ptr<ConsentState> s) : state(std::move(s)) {}
  void Show(std::function<void(ConsentError)> onDismissed) override {
    // The callbacks hold the state and not the form, so the form may be released while its
    // question is still open.
    auto s = state;
    auto& present = LocalPresenters::Consent();
    auto answered = [s, onDismissed](bool accepted) {
      // The answer is kept before the dismissal is reported.
      ServiceReports::Shared().Run(Now(), [s, onDismissed, accepted]() -> ServiceReports::Report {
        nlohmann::json j = {{"answer", accepted ? "accepted" : "declined"}};
        std::string error;
        const bool kept = s->store->Write(ConsentFile, j.dump(), error);
        return [s, onDismissed, kept, error] {
          if (!kept) {
            onDismissed("The consent answer could not be kept: " + error);
            return;
          }
          // Obtained also stands for a declined answer: it says that the question was answered,
          // not how. After a failed write the status stays as it was.
          s->status = ConsentStatus::Obtained;
          onDismissed(std::nullopt);
        };
      });
    };
    if (!present || !present(answered))
      ServiceReports::Shared().Run(Now(), [onDismissed] {
        return [onDismissed] { onDismissed("The consent form cannot be shown now"); };
      });
  }

 private:
  std::shared_ptr<ConsentState> state;
};

class LocalConsent : public ConsentService {
 public:
  explicit LocalConsent(const ServicesConfig& c) : state(std::make_shared<ConsentState>()) {
    state->mode = c.consent;
    state->latency = c.servicesLatency;
    state->store = std::make_shared<ServiceStore>(c.dataDir);
  }

  void Update(const ConsentRequestParameters&,
              std::function<void(ConsentError)> onUpdated) override {
    if (state->mode == ConsentMode::Silent) return;  // never answers
    auto s = state;
    ServiceReports::Shared().Run(Now() + s->latency, [s, onUpdated]() -> ServiceReports::Report {
      std::string text, error;
      bool found = false;
      bool answered = false;
      if (!s->store->Read(ConsentFile, text, found, error))
        return [onUpdated, error] { onUpdated(error); };
      if (found) {
        // With exceptions turned off, unparsable text gives a discarded value, for which
        // is_object() is false.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        // A damaged answer file counts as no answer: the form is asked again.
        answered = j.is_object() && j.contains("answer") && j["answer"].is_string() &&
                   (j["answer"] == "accepted" || j["answer"] == "declined");
      }
      return [s, onUpdated, answered] {
        // A stored answer outranks the mode for the status, but not for the form: in Required mode
        // with "declined" on file the status is Obtained and the form can still be loaded.
        const bool required = s->mode == ConsentMode::Required;
        s->status = answered   ? ConsentStatus::Obtained
                    : required ? ConsentStatus::Required
                               : ConsentStatus::NotRequired;
        s->formAvailable = required;
        onUpdated(std::nullopt);
      };
    });
  }

  ConsentStatus GetConsentStatus() const override { return state->status; }
  bool IsConsentFormAvailable() const override { return state->formAvailable; }

  void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> onLoaded) override {
    auto s = state;
    ServiceReports::Shared().Run(Now() + s->latency, [s, onLoaded] {
      return [s, onLoaded] {
        if (!s->formAvailable)
          onLoaded(nullptr, "No consent form is available");
        else
          onLoaded(std::make_shared<LocalConsentForm>(s), std::nullopt);
      };
    });
  }

 private:
  std::shared_ptr<ConsentState> state;
};

}  // namespace

std::shared_ptr<ConsentService> MakeLocalConsent(const ServicesConfig& config) {
  return std::make_shared<LocalConsent>(config);
}

}  // namespace qf
