#pragma once
#include <functional>

#include "UI/Misc/PopupUI.h"

// Our own consent form (assets/ui/ConsentForm.json), the local consent service's form. It opens
// over the loading screen; the answer goes to the service, which keeps it in the data folder.
// While one lives it is the service's presenter (LocalPresenters::Consent).
class ConsentFormUI : public PopupUI {
 public:
  // Opens the form; false while it is already waiting for an answer.
  bool Ask(std::function<void(bool accepted)> onAnswered);
  void Accept() { Answer(true); }
  void Decline() { Answer(false); }
  bool Waiting() const { return static_cast<bool>(answered); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Answer(bool accepted);
  std::function<void(bool)> answered;
};
