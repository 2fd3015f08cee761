/*
 * Shows the bar when a run starts and hides its elements on death or after ShowTime, whichever
 * comes first. The bar object must be active before the elements are filled, and each element
 * decides in its own Init whether it appears.
 */
#include "UI/SessionEffect/SessionEffectsUI.h"

#include "Managers/GameManagers/GameManager.h"
#include "UI/SessionEffect/SessionEffectElementUI.h"
#include "engine/core/GameObject.h"

using namespace qf;

void SessionEffectsUI::Awake() {
  startListener = run.OnGameStart.Subscribe([this] { Show(); });
  deathListener = run.OnDeath.Subscribe([this] { Hide(); });
}

void SessionEffectsUI::OnDestroy() {
  startListener.Reset();
  deathListener.Reset();
}

void SessionEffectsUI::OnDisable() {
  if (GameObject* bar = sessionEffectsUI.Get()) bar->SetActive(false);
}

void SessionEffectsUI::Show() {
  if (GameObject* bar = sessionEffectsUI.Get()) bar->SetActive(true);
  if (auto* e = boostElement.Get()) e->Init(SessionEffect::Booster);
  if (auto* e = magnetElement.Get()) e->Init(SessionEffect::Magnet);
  if (auto* e = doubleCoinsElement.Get()) e->Init(SessionEffect::DoubleCoins);
  // Without this, a run restarted 3 s in would lose its bar after 2 s, when the old timer ran out.
  StopRoutine(hiding);
  hiding = StartRoutine(HideAfterShowTime());
}

void SessionEffectsUI::Hide() {
  for (const auto& ref : {boostElement, magnetElement, doubleCoinsElement})
    if (SessionEffectElementUI* e = ref.Get()) e->Hide(true);
}

Routine SessionEffectsUI::HideAfterShowTime() {
  co_await WaitForSeconds(ShowTime);
  Hide();
}
