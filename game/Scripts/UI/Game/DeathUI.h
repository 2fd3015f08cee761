#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Text;
}
class GameManager;
class VaultManager;

// The result screen at the end of a run; its continue control is bound to the run manager's
// Restart. Made by the mode scene's builder with the vault and the scene's run manager.
class DeathUI : public qf::Component {
 public:
  DeathUI(VaultManager& vault, GameManager& gameManager) : vault(vault), gameManager(gameManager) {}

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
  VaultManager& vault;
  GameManager& gameManager;
};
