/*
 * Plays the local network's ads as a full-screen panel. Awake registers Show as the presenter;
 * Show fills the panel and starts Run, which counts down and sets `finished`; Close reads that
 * flag to decide the reward. The network's callback is held in `onClosed` from Show until Close or
 * OnDestroy hands back the result.
 */
#include "Services/AdOverlay.h"

#include <cmath>
#include <string>

#include "Art/Art.h"
#include "Managers/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizedString.h"
#include "engine/services/LocalPresenters.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

namespace {
std::string Screens(const std::string& entry, std::vector<std::string> args = {}) {
  return LocalizedString{"Screens", entry, {}}.GetLocalizedString(args);
}
}  // namespace

namespace {
AdOverlay* presenting = nullptr;  // the overlay whose presenter is set
}  // namespace

void AdOverlay::Awake() {
  presenting = this;
  Ref<AdOverlay> self(this);
  LocalPresenters::Ad() = [self](AdKind k, std::function<void(bool)> closed) {
    AdOverlay* o = self.Get();
    return o && o->Show(k, std::move(closed));
  };
}

void AdOverlay::OnDestroy() {
  if (showing && onClosed) {
    // Gone with its scene: the ad ends unwatched, so its slot still reloads.
    showing = false;
    auto callback = std::move(onClosed);
    callback(false);
  }
  // A newer overlay may have registered itself since, and its presenter must stay.
  if (presenting != this) return;
  presenting = nullptr;
  LocalPresenters::Ad() = nullptr;
}

bool AdOverlay::Show(AdKind adKind, std::function<void(bool)> closed) {
  if (showing || !closed) return false;
  showing = true;
  finished = false;
  kind = adKind;
  onClosed = std::move(closed);
  // House ads take turns: the other mode, then a skin of the shop.
  const bool modeAd = shownCount++ % 2 == 0;
  const bool jumper = save.LastOpenedGameMode() == GameMode::jumper;
  // The count is already raised here, so skins come up at 2, 4 and 6: 1 + 2 % 3 gives skin_3, then
  // follow skin_2 and skin_1, and round again.
  if (Image* a = art.Get())
    a->SetSprite(Art::UiSprite(modeAd ? (jumper ? "environment_1" : "environment_0")
                                      : "skin_" + std::to_string(1 + shownCount % 3)));
  if (Text* t = titleText.Get())
    t->SetText(Screens(modeAd ? "houseAdModeTitle" : "houseAdSkinTitle"));
  if (Text* t = bodyText.Get()) t->SetText(Screens(modeAd ? "houseAdModeBody" : "houseAdSkinBody"));
  if (GameObject* v = adView.Get()) v->SetActive(true);
  if (GameObject* c = closeButton.Get()) c->SetActive(kind == AdKind::Rewarded);
  StopRoutine(running);
  running = StartRoutine(Run());
  return true;
}

Routine AdOverlay::Run() {
  const float length = kind == AdKind::Rewarded ? RewardedSeconds : InterstitialSeconds;
  float left = length;
  while (left > 0.f) {
    // Rounded up, so the rewarded ad starts at 5, 1.5 s left shows 2, and 0 is never shown.
    const int shown = static_cast<int>(std::ceil(left));
    if (Text* t = countdownText.Get())
      t->SetText(
          Screens(kind == AdKind::Rewarded ? "adRewardIn" : "adCloseIn", {std::to_string(shown)}));
    co_await NextFrame();
    left -= Time::UnscaledDeltaTime();
  }
  finished = true;
  if (Text* t = countdownText.Get())
    t->SetText(kind == AdKind::Rewarded ? Screens("adRewardEarned") : "");
  if (GameObject* c = closeButton.Get()) c->SetActive(true);
}

void AdOverlay::Close() {
  if (!showing) return;
  if (kind == AdKind::Interstitial && !finished) return;
  showing = false;
  // Stops the countdown of a rewarded ad closed early, so it cannot set `finished` or touch the
  // panel afterwards.
  StopRoutine(running);
  if (GameObject* v = adView.Get()) v->SetActive(false);
  const bool earned = kind == AdKind::Rewarded && finished;
  // The state is cleared and the callback moved out before it runs, so it can start another ad
  // through Show without being refused or having its new callback wiped.
  auto callback = std::move(onClosed);
  onClosed = nullptr;
  if (callback) callback(earned);
}
