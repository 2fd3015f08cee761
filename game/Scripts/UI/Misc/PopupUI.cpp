/*
 * Opens, closes and re-opens popups around two process-wide lists: the waiting stack that
 * Close(true) unwinds, and the list AnyShowing checks. Open cancels what is left of a close and
 * starts the fades in; Close blocks taps, starts the fades out and leaves deactivating the panel
 * to HideAfterDelay. The flags isOpened and closing tie these steps together. Awake has to run
 * before the first Open, since it finds the animator, the image and the alpha to fade to.
 */
#include "UI/Misc/PopupUI.h"

#include <algorithm>

#include "UI/Misc/PopupAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace qf;

std::vector<Ref<PopupUI>>& PopupUI::WaitingPopups() {
  static std::vector<Ref<PopupUI>> stack;
  return stack;
}

std::vector<Ref<PopupUI>>& PopupUI::Showing() {
  static std::vector<Ref<PopupUI>> showing;
  return showing;
}

// Entries leave the list here, not in Close: a popup that is gone, closed or closing is dropped,
// and its next Open adds it back. One showing under an inactive object stays listed but does not
// count.
bool PopupUI::AnyShowing() {
  auto& showing = Showing();
  std::erase_if(showing, [](const Ref<PopupUI>& r) { return !r.Get() || !r.Get()->IsShowing(); });
  for (const Ref<PopupUI>& r : showing)
    if (PopupUI* p = r.Get(); p && p->gameObject() && p->gameObject()->ActiveInHierarchy())
      return true;
  return false;
}

void PopupUI::SetPanelTakesTaps(bool takes) {
  GameObject* p = popup.Get();
  if (!p) return;
  CanvasGroup* group = p->GetComponent<CanvasGroup>();
  if (!group) {
    if (takes) return;  // nothing holds the taps back
    group = p->AddComponent<CanvasGroup>();
  }
  group->SetInteractable(takes);
}

void PopupUI::Awake() {
  if (GameObject* p = popup.Get()) animator = p->GetComponent<PopupAnimator>();
  if (GameObject* b = background.Get()) backgroundImg = b->GetComponent<Image>();
  // The alpha set in the scene is the target of each opening fade, so it has to be read before
  // Open first sets the image to 0.
  if (Image* img = backgroundImg.Get()) backgroundAlpha = img->Alpha();
}

PopupAnimator* PopupUI::Animator() const { return animator.Get(); }
Image* PopupUI::BackgroundImage() const { return backgroundImg.Get(); }

void PopupUI::Open() {
  // A close still under way would otherwise hide the panel again a moment after this open.
  if (hiding.IsRunning()) StopRoutine(hiding);
  if (tapsHeld.IsRunning()) StopRoutine(tapsHeld);
  // Stopping HideAfterDelay also skips its OnHide, so what a subclass releases there is kept
  // through a re-open.
  closing = false;
  if (GameObject* b = background.Get()) b->SetActive(true);
  if (Image* img = backgroundImg.Get()) {
    TweenManager::Main().Kill(img);
    img->SetAlpha(0.f);
    Tweens::Fade(img, backgroundAlpha, 0.5f)->SetRealTime();
  }
  if (GameObject* p = popup.Get()) p->SetActive(true);
  SetPanelTakesTaps(true);
  isOpened = true;
  auto& showing = Showing();
  if (std::find_if(showing.begin(), showing.end(),
                   [this](const Ref<PopupUI>& r) { return r.Get() == this; }) == showing.end())
    showing.push_back(Ref<PopupUI>(this));
  if (PopupAnimator* a = animator.Get()) a->Play("Open");
}

void PopupUI::Close(bool tryActivatingWaitingPopups) {
  // A second tap on a close button, or a flow closing what a tap already closes: the stack must
  // unwind one level per close, not per call.
  if (closing) return;
  closing = true;
  if (tapsHeld.IsRunning()) StopRoutine(tapsHeld);
  SetPanelTakesTaps(false);
  if (Image* img = backgroundImg.Get()) {
    TweenManager::Main().Kill(img);
    // The callback captures a Ref by value instead of `this`, so it finds null if the background
    // is destroyed during the fade.
    Ref<GameObject> bg = background;
    Tweens::Fade(img, 0.f, 0.3f)->SetRealTime().OnComplete([bg] {
      if (GameObject* b = bg.Get()) b->SetActive(false);
    });
  } else if (GameObject* b = background.Get()) {
    b->SetActive(false);
  }
  if (hiding.IsRunning()) StopRoutine(hiding);
  if (gameObject()->ActiveInHierarchy()) {
    hiding = StartRoutine(HideAfterDelay());
  } else {
    // No routine runs on an inactive object: finish the close at once.
    if (GameObject* p = popup.Get()) p->SetActive(false);
    isOpened = false;
    closing = false;
    OnHide();
  }
  if (PopupAnimator* a = animator.Get()) a->Play("Close");

  if (!tryActivatingWaitingPopups) return;
  auto& stack = WaitingPopups();
  // Entries whose popup is gone are popped and passed over; the first live one opens and ends the
  // loop. With A below a destroyed B, B is dropped and A opens.
  while (!stack.empty()) {
    Ref<PopupUI> next = stack.back();
    stack.pop_back();
    if (PopupUI* p = next.Get()) {
      p->Open();
      // The tap that closed this popup may come again where the re-opened one has its close.
      if (p->gameObject()->ActiveInHierarchy()) {
        p->SetPanelTakesTaps(false);
        p->tapsHeld = p->StartRoutine(p->TakeTapsAfterOpening());
      }
      break;
    }
  }
}

void PopupUI::CloseTemporarily() {
  auto& stack = WaitingPopups();
  if (stack.empty() || stack.back().Get() != this) stack.push_back(Ref<PopupUI>(this));
  Close(false);
}

void PopupUI::ClearWaitingPopups() { WaitingPopups().clear(); }

Routine PopupUI::HideAfterDelay() {
  // The 0.4 s wait outlasts the panel's 0.25 s close and the background's 0.3 s fade; a shorter
  // DestroyTime could cut them off. Both flags are reset before OnHide, so an override already
  // sees the popup as closed.
  co_await WaitForSecondsRealtime(DestroyTime);
  if (GameObject* p = popup.Get()) p->SetActive(false);
  isOpened = false;
  closing = false;
  OnHide();
}

Routine PopupUI::TakeTapsAfterOpening() {
  co_await WaitForSecondsRealtime(OpenTapDelay);
  if (!closing) SetPanelTakesTaps(true);
}
