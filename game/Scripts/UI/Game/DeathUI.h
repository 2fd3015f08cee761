#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qf {
class Text;
}

// The result screen at the end of a run; its continue control is bound to the run manager's
// Restart.
class DeathUI : public qf::Component {
 public:
  qf::Ref<qf::GameObject> deathUI;
  qf::Ref<qf::Text> scoreText, coinsText;

  void Show(int score);
  void Hide();
  bool Showing() const;

  // Desktop: Space or Return works the continue control while the screen shows.
  void Update() override;
};
