// libFuzzer target of the local consent provider's answer file (consent.json in the data folder,
// read by every consent information update). Properties checked:
//   nothing crashes or throws, and the update answers once, without an error;
//   the consent counts as obtained exactly when the file holds an object whose "answer" is
//   "accepted" or "declined"; anything else asks again (required).

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/services/LocalProviders.h"
#include "engine/services/ServiceReports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr const char* Reader = "consent answer reading";
  static const fuzzing::Scratch scratch("consent");
  const std::string text(reinterpret_cast<const char*>(data), size);
  scratch.Write("consent.json", text);
  qf::ServicesConfig config;
  config.consent = qf::ConsentMode::Required;
  config.servicesLatency = 0.f;
  config.dataDir = scratch.Path();
  auto consent = qf::MakeLocalConsent(config);
  int answers = 0;
  qf::ConsentError failed;
  try {
    consent->Update({}, [&](qf::ConsentError e) {
      ++answers;
      failed = e;
    });
    while (qf::ServiceReports::Shared().Pending() > 0) qf::ServiceReports::Shared().Dispatch(1e18);
  } catch (const std::exception& e) {
    fuzzing::Broken(Reader, "an exception escaped the provider", text, e.what());
  }
  if (answers != 1) fuzzing::Broken(Reader, "the update did not answer once", text);
  if (failed) fuzzing::Broken(Reader, "the update failed", text, *failed);
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  const bool answered = j.is_object() && j.contains("answer") && j["answer"].is_string() &&
                        (j["answer"] == "accepted" || j["answer"] == "declined");
  const qf::ConsentStatus want =
      answered ? qf::ConsentStatus::Obtained : qf::ConsentStatus::Required;
  if (consent->GetConsentStatus() != want)
    fuzzing::Broken(Reader, "the status does not follow the file", text);
  return 0;
}
