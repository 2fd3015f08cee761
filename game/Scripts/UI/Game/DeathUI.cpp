/*
 * Fills and shows the result screen of a run, and restarts the run from the keyboard while that
 * screen is active. The panel's own active flag is the only record of whether it shows.
 */
#include "UI/Game/DeathUI.h"

#include <string>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/VaultManager.h"
#include "UI/Game/ScreenKeys.h"
#include "UI/Misc/UiEffects.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Text.h"

using namespace qf;

void DeathUI::Show(int score, bool newHighscore) {
  if (GameObject* p = deathUI.Get()) p->SetActive(true);
  if (Text* t = scoreText.Get()) t->SetText(std::to_string(score));
  if (GameObject* b = newBest.Get()) {
    b->SetActive(newHighscore);
    if (newHighscore) {
      ShowLocalized(newBestText.Get(), {"Screens", "newBest", {std::to_string(score)}});
      // A banner still popping from an earlier Show is stopped first, so two routines never
      // animate it together.
      StopRoutine(flourish);
      flourish = StartRoutine(UiEffects::Pop(newBest));
    }
  }
  if (Text* t = coinsText.Get()) t->SetText("+" + std::to_string(vault.SessionCoins()));
}

void DeathUI::Hide() {
  if (GameObject* p = deathUI.Get()) p->SetActive(false);
}

bool DeathUI::Showing() const {
  GameObject* p = deathUI.Get();
  return p && p->ActiveSelf();
}

void DeathUI::Update() {
  if (!Showing()) return;
  // Reached only while the panel shows, so a hidden screen takes no key presses.
  if (TakeScreenKey({KeyCode::Space, KeyCode::Return})) gameManager.Restart();
}
