#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/services/AdNetwork.h"

namespace qf {
class GameObject;
class Image;
class Text;
}  // namespace qf
class SaveManager;

// The screen of the local ad network's house ads (assets/ui/AdView.json): full screen, above every
// screen but the fader, drawn from the art kit (the other mode, or a skin of the shop). Counts real
// time, so it also runs while the game is paused.
//
// An interstitial can be closed once it has run InterstitialSeconds. A rewarded ad can be closed at
// any time, but pays only when it ran its RewardedSeconds to the end (a visible countdown).
// While one lives it is the network's presenter (LocalPresenters::Ad). Made with the save manager
// (the mode played last picks the house ad), which outlives it.
class AdOverlay : public qf::Component {
 public:
  explicit AdOverlay(SaveManager& save) : save(save) {}

  static constexpr float InterstitialSeconds = 2.f;
  static constexpr float RewardedSeconds = 5.f;

  // Set by the scene builder.
  qf::Ref<qf::GameObject> adView;       // "AdView", inactive while no ad shows
  qf::Ref<qf::GameObject> closeButton;  // "AdCloseButton"
  qf::Ref<qf::Text> titleText, bodyText, countdownText;
  qf::Ref<qf::Image> art;

  // Starts showing an ad; false (and nothing happens) while another one shows. `onClosed` runs
  // once, when the player closes it, with whether the reward was earned.
  bool Show(qf::AdKind kind, std::function<void(bool earned)> onClosed);
  bool IsShowing() const { return showing; }
  // The close button's action; ignored while an interstitial is still within its first seconds.
  void Close();

  void Awake() override;
  void OnDestroy() override;

 private:
  SaveManager& save;
  qf::Routine Run();
  std::function<void(bool)> onClosed;
  qf::AdKind kind = qf::AdKind::Interstitial;
  bool showing = false;
  bool finished = false;
  int shownCount = 0;
  qf::RoutineHandle running;
};
