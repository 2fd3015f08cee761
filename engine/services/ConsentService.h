#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {

// The privacy consent service, as the game uses it. Callbacks run on the main thread.
//
// A phone binding provides: a consent information update for request parameters (with debug
// settings) and a completion receiving an error or none; the consent status and whether a
// form is available; loading a form (the form or an error); showing a loaded form with a
// dismissal callback (an error or none).
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings consentDebugSettings;
};

using ConsentError = std::optional<std::string>;  // none: no error

class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  virtual void Show(std::function<void(ConsentError)> onDismissed) = 0;
};

class ConsentService {
 public:
  virtual ~ConsentService() = default;
  virtual void Update(const ConsentRequestParameters& request,
                      std::function<void(ConsentError)> onUpdated) = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
  virtual bool IsConsentFormAvailable() const = 0;
  virtual void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> onLoaded) = 0;
};

}  // namespace qf
