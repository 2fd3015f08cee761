/*
 * Runs the consent flow as a chain of callbacks: update the consent info, load the form if consent
 * is required, show it, then load it again after dismissal to check the status. `Initialized`
 * signals the end, and AdManager polls it before starting the ad network.
 */
#include "Services/GDPR.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

using namespace qf;

void GDPR::ShowGDPR() {
  Initialized = false;
  ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.consentDebugSettings.debugGeography = DebugGeography::EEA;
  Services::Consent().Update(request, OnConsentInfoUpdated);
}

void GDPR::OnConsentInfoUpdated(ConsentError error) {
  if (error) {
    Log::Error(*error);
    Initialized = true;
    return;
  }
  Log::Info("Consent info updated!");
  ConsentService& consent = Services::Consent();
  if (consent.GetConsentStatus() == ConsentStatus::Required && consent.IsConsentFormAvailable()) {
    LoadConsentForm();
    return;
  }
  Initialized = true;
}

void GDPR::LoadConsentForm() { Services::Consent().LoadConsentForm(OnLoadConsentForm); }

void GDPR::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, ConsentError error) {
  if (error || !form) {
    Log::Error(error ? *error : std::string("No consent form came back"));
    Initialized = true;
    return;
  }
  _consentForm = form;
  if (Services::Consent().GetConsentStatus() == ConsentStatus::Required) {
    form->Show(OnDissmissed);
    return;
  }
  Initialized = true;
}

void GDPR::OnDissmissed(ConsentError error) {
  if (error) {
    Log::Error(*error);
    return;
  }
  Log::Info("Dismissed");
  // Goes back through OnLoadConsentForm, which finishes the flow if consent is no longer Required
  // and shows the form again if it still is.
  LoadConsentForm();
}
