#include "UI/Game/RespawnUI.h"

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
  onRespawn = std::move(respawn);
  declined = onDecline;
  StopRoutine(countdown);
  countdown = StartRoutine(OfferCountdown(std::move(onDecline)));
}

Routine RespawnUI::OfferCountdown(std::function<void()> onDecline) {
  float timeLeft = OfferSeconds;
  for (;;) {
    if (timeLeft > 0.f) {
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
  std::function<void()> respawn = onRespawn;
  ads.ShowRespawnAd(respawn);
}

void RespawnUI::Decline() {
  if (!Showing()) return;
  StopRoutine(countdown);
  std::function<void()> d = std::move(declined);
  declined = nullptr;
  if (d) d();
}

void RespawnUI::Hide() {
  if (GameObject* p = respawnUI.Get()) p->SetActive(false);
  StopRoutine(countdown);
}

bool RespawnUI::Showing() const {
  GameObject* p = respawnUI.Get();
  return p && p->ActiveSelf();
}
