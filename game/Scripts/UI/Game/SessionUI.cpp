/*
 * Keeps the run's score and session coins on screen. The score is polled in Update, while the
 * coins arrive through a vault listener that lives from Show to Hide or destruction.
 */
#include "UI/Game/SessionUI.h"

#include <string>

#include "Managers/GameManagers/GameManager.h"
#include "Managers/VaultManager.h"
#include "UI/Game/ScreenKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace qf;

void SessionUI::Show() {
  if (GameObject* p = sessionUI.Get()) p->SetActive(true);
  // Keeps repeated Shows down to one listener.
  RemoveListener();
  coinsListener = vault.OnSessionCoinsUpdate.Add(this, [this](int c) { UpdateCoins(c); });
}

void SessionUI::Hide() {
  if (GameObject* p = sessionUI.Get()) p->SetActive(false);
  RemoveListener();
}

void SessionUI::UpdateCoins(int coins) {
  if (Text* t = sessionCoins.Get()) t->SetText("+" + std::to_string(coins));
}

void SessionUI::Update() {
  GameManager* gm = &gameManager;
  if (Text* t = sessionScore.Get()) {
    std::string s = std::to_string(gm->Score());
    // An unchanged score is not written again, which spares the text a needless update each frame.
    if (t->GetText() != s) t->SetText(std::move(s));
  }
  GameObject* p = sessionUI.Get();
  // The key is asked for last because asking uses up the press: a paused, dead or unstarted run
  // leaves it to other screens.
  if (p && p->ActiveSelf() && gm->Started() && !gm->dead && Time::TimeScale() != 0.f &&
      TakeScreenKey({KeyCode::P, KeyCode::Escape}))
    gm->PauseGame();
}

void SessionUI::RemoveListener() {
  if (coinsListener) vault.OnSessionCoinsUpdate.Remove(coinsListener);
  coinsListener = 0;
}

void SessionUI::OnDestroy() { RemoveListener(); }
