#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class GameObject;
class Text;
}  // namespace qf

// The full-screen view of this build's local ad network: an ad runs for AdLength seconds of real
// time (it also runs while the game is paused), then its close button appears. Closing a rewarded
// ad after it ran pays the reward. Lives in the boot scene, above every screen but the fader.
class AdOverlay : public qf::Component {
 public:
  static constexpr float AdLength = 2.f;

  // Set by the scene builder.
  qf::Ref<qf::GameObject> panel;        // "AdPanel", inactive while no ad shows
  qf::Ref<qf::GameObject> closeButton;  // "AdCloseButton"
  qf::Ref<qf::Text> titleText;
  qf::Ref<qf::Text> timerText;

  // Starts showing an ad; false (and nothing happens) while another one shows. `onClosed` runs
  // once, when the player closes it, with whether the reward was earned (always false for an
  // interstitial).
  bool Show(bool rewarded, std::function<void(bool earned)> onClosed);
  bool IsShowing() const { return showing; }
  // The close button's action; ignored until the ad has run.
  void Close();

 private:
  qf::Routine Run();
  std::function<void(bool)> onClosed;
  bool rewarded = false;
  bool showing = false;
  bool finished = false;
  qf::RoutineHandle running;
};
