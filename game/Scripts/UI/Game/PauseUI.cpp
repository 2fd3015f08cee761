/*
 * Shows the pause panel and leads back into the run. The panel's keys ask the run manager to
 * unpause, and HideAndCountdown swaps the panel for the count and calls back when it ends. Losing
 * the application's focus during a run, or during the count, leads to PauseGame.
 */
#include "UI/Game/PauseUI.h"

#include <string>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/SaveManager.h"
#include "Managers/VaultManager.h"
#include "UI/Game/ScreenKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace qf;

void PauseUI::Start() {
  if (Text* t = pauseHighscore.Get())
    t->SetText(std::to_string(save.GetHighscore(GameManager::CurrentGameMode())));
}

void PauseUI::Show(int score) {
  if (GameObject* p = pauseUI.Get()) p->SetActive(true);
  if (Text* t = pauseScore.Get()) t->SetText(std::to_string(score));
  if (Text* t = pauseCoins.Get()) t->SetText(std::to_string(vault.SessionCoins()));
}

void PauseUI::HideAndCountdown(std::function<void()> onCountdownEnded) {
  if (GameObject* p = pauseUI.Get()) p->SetActive(false);
  // A countdown still running would call its own callback as well, so only the latest one may go
  // on.
  StopRoutine(countdown);
  countdown = StartRoutine(Countdown(std::move(onCountdownEnded)));
}

// Shows 3, 2 and 1 for a real second each, then hides the count before calling back. The callback
// is taken by value because it must live in the routine across the waits.
Routine PauseUI::Countdown(std::function<void()> onCountdownEnded) {
  if (GameObject* c = countUI.Get()) c->SetActive(true);
  for (int n = 3; n >= 1; --n) {
    if (Text* t = countText.Get()) t->SetText(std::to_string(n));
    co_await WaitForSecondsRealtime(1.f);
  }
  if (GameObject* c = countUI.Get()) c->SetActive(false);
  if (onCountdownEnded) onCountdownEnded();
}

void PauseUI::Update() {
  GameObject* p = pauseUI.Get();
  if (!p || !p->ActiveSelf()) return;
  if (TakeScreenKey({KeyCode::P, KeyCode::Escape, KeyCode::Space, KeyCode::Return}))
    gameManager.UnpauseGame();
}

void PauseUI::OnApplicationPause(bool paused) {
  GameManager* gm = &gameManager;
  if (!paused || !gm->Started() || gm->dead) return;
  // Tested before the time scale, which is still 0 during the count and would end the method with
  // nobody paused.
  if (countdown.IsRunning()) {
    // The resume countdown would run out while nobody looks: back to the pause screen.
    StopRoutine(countdown);
    // The stopped routine never reaches its own line that hides the count.
    if (GameObject* c = countUI.Get()) c->SetActive(false);
  } else if (Time::TimeScale() == 0.f) {
    return;  // already paused
  }
  gm->PauseGame();
}
