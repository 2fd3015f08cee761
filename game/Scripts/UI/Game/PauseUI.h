#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Text;
}
class GameManager;
class SaveManager;
class VaultManager;

// The pause screen and its 3-2-1 resume countdown, counted in real seconds (the game is frozen).
// Made by the mode scene's builder with the save and vault managers and the scene's run manager.
class PauseUI : public qf::Component {
 public:
  PauseUI(SaveManager& save, VaultManager& vault, GameManager& gameManager)
      : save(save), vault(vault), gameManager(gameManager) {}

  qf::Ref<qf::GameObject> pauseUI;
  qf::Ref<qf::Text> pauseScore, pauseHighscore, pauseCoins;
  qf::Ref<qf::GameObject> countUI;
  qf::Ref<qf::Text> countText;

  void Start() override;
  void Show(int score);
  void HideAndCountdown(std::function<void()> onCountdownEnded);
  bool CountingDown() const { return countdown.IsRunning(); }

  // Desktop: P, Escape, Space or Return resumes while the pause screen shows.
  void Update() override;
  // A phone call or a minimised window pauses a running game.
  void OnApplicationPause(bool paused) override;

 private:
  SaveManager& save;
  VaultManager& vault;
  GameManager& gameManager;
  qf::Routine Countdown(std::function<void()> onCountdownEnded);
  qf::RoutineHandle countdown;
};
