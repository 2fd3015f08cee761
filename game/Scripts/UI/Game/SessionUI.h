#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace qf {
class Text;
}

// The live score and session coins during a run. Writes the score every frame, shown or not.
class SessionUI : public qf::Component {
 public:
  qf::Ref<qf::GameObject> sessionUI;
  qf::Ref<qf::Text> sessionScore, sessionCoins;

  void Show();
  void Hide();
  void UpdateCoins(int coins);

  // Desktop: P or Escape pauses the run while the HUD shows.
  void Update() override;
  void OnDestroy() override;

 private:
  void RemoveListener();
  qf::ListenerId coinsListener = 0;
};
