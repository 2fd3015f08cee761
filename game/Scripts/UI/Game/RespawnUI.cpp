/*
 * Offers a respawn that ends in one of three ways: the countdown runs out, the player declines, or
 * a rewarded ad is asked for. Show stores the callbacks and starts the countdown; Respawn and
 * Decline both stop it, so it cannot decline behind them. The panel stays up until Hide, which
 * lets the player choose again after an ad closed without its reward.
 */
#include "UI/Game/RespawnUI.h"

#include <memory>
#include <string>

#include "Managers/VaultManager.h"
#include "Services/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qf;

void RespawnUI::Show(int score, std::function<void()> respawn, std::function<void()> onDecline) {
  if (GameObject* p = respawnUI.Get()) p->SetActive(true);
  if (Text* t = scoreText.Get()) t->SetText(std::to_string(score));
  if (Text* t = coinsText.Get()) t->SetText("+" + std::to_string(vault.SessionCoins()));
  if (GameObject* n = adClosedNote.Get()) n->SetActive(false);
  onRespawn = std::move(respawn);
  // Copied here for the button before the next step moves the original into the routine; the other
  // order would store an empty function.
  declined = onDecline;
  StopRoutine(countdown);
  countdown = StartRoutine(OfferCountdown(std::move(onDecline)));
}

Routine RespawnUI::OfferCountdown(std::function<void()> onDecline) {
  float timeLeft = OfferSeconds;
  for (;;) {
    if (timeLeft > 0.f) {
      // The fill is the share of time left: 1 at the start, 3 / 5 = 0.6 after two seconds.
      if (Image* img = timerImage.Get()) img->SetFillAmount(timeLeft / OfferSeconds);
      timeLeft -= Time::UnscaledDeltaTime();
      co_await NextFrame();
    } else {
      if (onDecline) onDecline();
      co_return;
    }
  }
}

void RespawnUI::Respawn() {
  if (!countdown.IsRunning() && !Showing()) return;
  StopRoutine(countdown);
  if (GameObject* n = adClosedNote.Get()) n->SetActive(false);
  // Cleared before the ad is shown, so a reward from an earlier ad cannot suppress this one's
  // note.
  rewarded = false;
  // The ad about to show, if one can: its close without the reward earned gets the note.
  if (std::shared_ptr<Ad> ad = ads.respawnRewardedAd; ad && ad->CanShowAd()) {
    Ref<RespawnUI> self(this);
    ad->OnAdFullScreenContentClosed.Add(this, [self] {
      if (RespawnUI* r = self.Get()) {
        r->StopRoutine(r->noting);
        r->noting = r->StartRoutine(r->NoteIfUnrewarded());
      }
    });
  }
  // A copy, so `onRespawn` is still there for another press of the button.
  std::function<void()> respawn = onRespawn;
  ads.ShowRespawnAd([self = Ref<RespawnUI>(this), respawn] {
    if (RespawnUI* r = self.Get()) r->rewarded = true;
    if (respawn) respawn();
  });
}

Routine RespawnUI::NoteIfUnrewarded() {
  // A network may report the reward just after the close.
  co_await NextFrame();
  // Read only after the wait, when a late reward has set the flag; the panel may also have been
  // hidden meanwhile.
  if (!rewarded && Showing())
    if (GameObject* n = adClosedNote.Get()) n->SetActive(true);
}

void RespawnUI::Decline() {
  if (!Showing()) return;
  StopRoutine(countdown);
  // Moved out and cleared before the call, so a second press finds nothing to run and the callback
  // may itself set a new one.
  std::function<void()> d = std::move(declined);
  declined = nullptr;
  if (d) d();
}

void RespawnUI::Hide() {
  if (GameObject* p = respawnUI.Get()) p->SetActive(false);
  StopRoutine(countdown);
  // A note still waiting for its frame must not appear after the offer is gone.
  StopRoutine(noting);
}

bool RespawnUI::Showing() const {
  GameObject* p = respawnUI.Get();
  return p && p->ActiveSelf();
}
