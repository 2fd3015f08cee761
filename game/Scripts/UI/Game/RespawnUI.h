#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Text;
class Image;
}  // namespace qf
class AdManager;
class VaultManager;

// The one-time respawn offer after a death: 5 s of real time, then it declines itself. Made by
// the mode scene's builder with the vault and the ad manager.
class RespawnUI : public qf::Component {
 public:
  RespawnUI(VaultManager& vault, AdManager& ads) : vault(vault), ads(ads) {}

  static constexpr float OfferSeconds = 5.f;

  qf::Ref<qf::GameObject> respawnUI;
  qf::Ref<qf::Text> scoreText, coinsText;
  qf::Ref<qf::Image> timerImage;
  // Says why no respawn came when the respawn ad was closed before its reward was earned.
  qf::Ref<qf::GameObject> adClosedNote;
  std::function<void()> onRespawn;

  void Show(int score, std::function<void()> respawn, std::function<void()> onDecline);
  // The respawn button: stops the countdown for good, then asks for a rewarded ad that respawns.
  void Respawn();
  // The decline button: stops the countdown and goes to the summary at once.
  void Decline();
  void Hide();
  bool Showing() const;
  bool CountingDown() const { return countdown.IsRunning(); }

 private:
  VaultManager& vault;
  AdManager& ads;
  qf::Routine OfferCountdown(std::function<void()> onDecline);
  qf::Routine NoteIfUnrewarded();
  qf::RoutineHandle countdown, noting;
  bool rewarded = false;
  std::function<void()> declined;
};
