/*
 * Tells the player that a purchase was refused, then continues with the caller's follow-up. Refuse
 * passes the request to the live instance, whose Show starts the shake and the Run routine that
 * times and closes the notice.
 */
#include "UI/Misc/NotEnoughNotice.h"

#include <cstdint>
#include <utility>

#include "UI/Misc/UiEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using namespace qf;

NotEnoughNotice* NotEnoughNotice::instance = nullptr;

void NotEnoughNotice::Awake() { instance = this; }

void NotEnoughNotice::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void NotEnoughNotice::Refuse(Currency currency, std::function<void()> then) {
  if (instance) {
    instance->Show(currency, std::move(then));
    return;
  }
  // With no notice in the scene the follow-up runs at once, so the caller's flow still goes on.
  if (then) then();
}

void NotEnoughNotice::Show(Currency currency, std::function<void()> then) {
  // A new refusal replaces the old one, whose `then` is dropped without being called.
  StopRoutine(showing);
  StopRoutine(shaking);
  ShowLocalized(text.Get(),
                {"Screens", currency == Currency::gems ? "notEnoughGems" : "notEnoughCoins", {}});
  if (GameObject* p = panel.Get()) p->SetActive(true);
  shaking = StartRoutine(UiEffects::Shake(panel));
  showing = StartRoutine(Run(std::move(then)));
}

bool NotEnoughNotice::Showing() const {
  GameObject* p = panel.Get();
  return p && p->ActiveSelf();
}

Routine NotEnoughNotice::Run(std::function<void()> then) {
  // Presses counted up to now are ignored; the next one closes the notice early.
  const uint64_t presses = EventSystem::PressCount();
  float elapsed = 0.f;
  while (elapsed < NoticeSeconds && EventSystem::PressCount() == presses) {
    co_await NextFrame();
    elapsed += Time::UnscaledDeltaTime();
  }
  // Hidden before `then` runs, so a notice that `then` opens is not closed again.
  if (GameObject* p = panel.Get()) p->SetActive(false);
  if (then) then();
}
