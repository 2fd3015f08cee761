#pragma once
#include <string>

#include "Managers/Managers.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace qf {
class Image;
class Text;
}  // namespace qf
class GameManager;
class SkinPacket;

// The menu before a run. Its panels are children of this object; the play controls on them are
// bound to the run manager's StartGame by the scene. Made by the mode scene's builder with the
// boot managers and the scene's run manager.
class MenuUI : public qf::Component {
 public:
  MenuUI(const BootManagers& managers, GameManager& gameManager)
      : managers(managers), gameManager(gameManager) {}

  qf::Ref<qf::GameObject> menuUI;
  qf::Ref<qf::GameObject> onboardingUI;
  qf::Ref<qf::Text> coinsText, gemsText;
  qf::Ref<qf::Text> menuHighscore;
  // The worn character, standing above the button bar while the menu shows (the run's character
  // stands behind the bar there): it takes a new skin the moment it is put on.
  qf::Ref<qf::Image> wornSkin;
  static constexpr const char* FERNGROVE_URL_ANDROID =
      "https://play.google.com/store/apps/details?id=com.korvane.ferngrove";
  static constexpr const char* FERNGROVE_URL_IOS =
      "https://apps.apple.com/app/ferngrove/id0000000000";
  static std::string FerngroveURL();
  // The network date is known and later than 30 August 2024 (the promotion's start).
  bool PromotionDateReached() const;

  void Show();
  void Hide();
  void ShowOnboarding();
  void HideOnboarding();
  void UpdateCoins(int coins);
  void UpdateGems(int gems);
  void ShowWornSkin(const SkinPacket* skin);
  bool Showing() const { return showing; }

  // Desktop: Space or Return works the play control while the menu shows.
  void Update() override;
  void OnDestroy() override;

 private:
  const BootManagers managers;
  GameManager& gameManager;
  void RemoveListeners();
  bool showing = false;
  qf::ListenerId coinsListener = 0, gemsListener = 0, skinListener = 0;
};
