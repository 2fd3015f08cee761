/*
 * Puts the consent question on screen for the local consent service: Awake registers Ask as the
 * presenter, Ask keeps the callback and opens the popup, and Answer closes it and reports the
 * choice.
 */
#include "Services/ConsentFormUI.h"

#include "engine/services/LocalPresenters.h"

using namespace qf;

namespace {
ConsentFormUI* presenting = nullptr;  // the screen whose presenter is set
}  // namespace

void ConsentFormUI::OnDestroy() {
  if (presenting != this) return;
  presenting = nullptr;
  LocalPresenters::Consent() = nullptr;
}

void ConsentFormUI::Awake() {
  presenting = this;
  PopupUI::Awake();
  Ref<ConsentFormUI> self(this);
  LocalPresenters::Consent() = [self](std::function<void(bool)> onAnswered) {
    ConsentFormUI* f = self.Get();
    return f && f->Ask(std::move(onAnswered));
  };
}

bool ConsentFormUI::Ask(std::function<void(bool)> onAnswered) {
  if (answered || !onAnswered) return false;
  answered = std::move(onAnswered);
  Open();
  return true;
}

void ConsentFormUI::Answer(bool accepted) {
  if (!answered || !IsShowing()) return;  // one answer per showing
  auto callback = std::move(answered);
  // Cleared before the callback runs, so the callback may lead to a new Ask at once.
  answered = nullptr;
  Close();
  callback(accepted);
}
