#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace qf {
class Text;
}
class GameManager;
class VaultManager;

// The live score and session coins during a run. Writes the score every frame, shown or not.
// Made by the mode scene's builder with the vault and the scene's run manager.
class SessionUI : public qf::Component {
 public:
  SessionUI(VaultManager& vault, GameManager& gameManager)
      : vault(vault), gameManager(gameManager) {}

  qf::Ref<qf::GameObject> sessionUI;
  qf::Ref<qf::Text> sessionScore, sessionCoins;

  void Show();
  void Hide();
  void UpdateCoins(int coins);

  // Desktop: P or Escape pauses the run while the HUD shows.
  void Update() override;
  void OnDestroy() override;

 private:
  VaultManager& vault;
  GameManager& gameManager;
  void RemoveListener();
  qf::ListenerId coinsListener = 0;
};
