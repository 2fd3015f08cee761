#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ShownGate.h"

namespace qf {
class GameObject;
class Image;
}  // namespace qf
class PopupAnimator;

// Base of every modal window: a dimming `background` that fades and an animated `popup` panel,
// both children the designer sets, both inactive while the popup is closed. The component's own
// object stays active (the close delay runs as its routine); it reads as shown (ShownGate: the
// script runner's visibility, the UI dump) only while the popup is opening or open.
//
// Hand-overs between popups use one app-wide waiting stack: a popup that opens another one and
// wants to come back calls CloseTemporarily(); the next Close(true) of any popup re-opens the most
// recent waiting one with Open() only (it comes back with the content it had).
//
// Taps act once. From Close until the next Open the panel takes no taps (its controls are not
// interactable, the pointer still stops at them) and further Close calls are ignored, so a double
// tap on a close button closes once and unwinds the stack one level. A popup re-opened from the
// stack takes taps only once its opening has played (OpenTapDelay), so the second tap of a double
// tap that lands where its close button lies does not close it again. The stack never holds the
// same popup twice in a row.
//
// All of a popup's timing runs on real time: popups also open over the pause screen, where the
// game time is frozen.
class PopupUI : public qf::Component, public qf::ShownGate {
 public:
  // Seconds of real time from a close until the panel is deactivated and OnHide runs.
  static constexpr float DestroyTime = 0.4f;
  // Seconds of real time after a re-open from the waiting stack before the panel takes taps.
  static constexpr float OpenTapDelay = 0.3f;

  // Set by the scene builder before the object wakes.
  qf::Ref<qf::GameObject> background;
  qf::Ref<qf::GameObject> popup;

  // The waiting stack, top at the back. Lives as long as the process, across scene changes;
  // entries whose popup was destroyed with its scene read empty and are skipped.
  static std::vector<qf::Ref<PopupUI>>& WaitingPopups();

  // Shows the popup. Never checks IsOpened: opening an open popup replays its opening. Opening
  // a popup that is still closing cancels the rest of that close.
  void Open();
  void Close() { Close(true); }
  // Ignored while a close of this popup is under way (until the panel has been deactivated).
  void Close(bool tryActivatingWaitingPopups);
  // Pushes this popup (unless it already is the top of the stack), then Close(false).
  void CloseTemporarily();
  void ClearWaitingPopups();
  // True from the first step of Open until DestroyTime after a close.
  bool IsOpened() const { return isOpened; }
  // Opened and not closing: the popup is up and takes input (screen keys stop here).
  bool IsShowing() const { return isOpened && !closing; }
  // Some live popup, in any scene, is showing.
  static bool AnyShowing();
  // The root is shown while IsShowing().
  bool Shown() const override { return IsShowing(); }

  void Awake() override;

 protected:
  // The panel has been deactivated after a close; release what was shown.
  virtual void OnHide() {}

  PopupAnimator* Animator() const;
  qf::Image* BackgroundImage() const;

 private:
  qf::Routine HideAfterDelay();
  qf::Routine TakeTapsAfterOpening();
  void SetPanelTakesTaps(bool takes);
  static std::vector<qf::Ref<PopupUI>>& Showing();

  qf::Ref<PopupAnimator> animator;
  qf::Ref<qf::Image> backgroundImg;
  float backgroundAlpha = 0.f;
  bool isOpened = false;
  bool closing = false;  // from Close until the panel is deactivated or the next Open
  qf::RoutineHandle hiding;
  qf::RoutineHandle tapsHeld;
};
