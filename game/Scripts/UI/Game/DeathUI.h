#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Text;
}

// The result screen at the end of a run; its continue control is bound to the run manager's
// Restart.
class DeathUI : public qf::Component {
 public:
  qf::Ref<qf::GameObject> deathUI;
  qf::Ref<qf::Text> scoreText, coinsText;
  // The "New best!" banner and its line with the score; shown only when the run set a record.
  qf::Ref<qf::GameObject> newBest;
  qf::Ref<qf::Text> newBestText;

  void Show(int score, bool newHighscore = false);
  void Hide();
  bool Showing() const;

  // Desktop: Space or Return works the continue control while the screen shows.
  void Update() override;

 private:
  qf::RoutineHandle flourish;
};
