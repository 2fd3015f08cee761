#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Text;
}

// The pause screen and its 3-2-1 resume countdown, counted in real seconds (the game is frozen).
class PauseUI : public qf::Component {
 public:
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
  qf::Routine Countdown(std::function<void()> onCountdownEnded);
  qf::RoutineHandle countdown;
};
