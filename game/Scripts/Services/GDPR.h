#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/ConsentService.h"

// The privacy consent flow, run once per boot before the ad network starts. Static members only;
// every step runs on the main thread (the consent service reports there).
class GDPR : public qf::Component {
 public:
  // The flow has finished, whatever its outcome. Stays false after a dismissal error (the ad
  // start-up stops waiting after its budget).
  static inline bool Initialized = false;
  static inline std::shared_ptr<qf::ConsentForm> _consentForm;

  static void Init() { ShowGDPR(); }
  static void ShowGDPR();
  static void OnConsentInfoUpdated(qf::ConsentError error);
  static void LoadConsentForm();
  static void OnLoadConsentForm(std::shared_ptr<qf::ConsentForm> form, qf::ConsentError error);
  static void OnDissmissed(qf::ConsentError error);
};
