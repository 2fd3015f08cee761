/*
 * Turns a popup panel's "Open" and "Close" states into scale and alpha tweens, killing those still
 * running on the panel or its CanvasGroup before it starts new ones.
 */
#include "UI/Misc/PopupAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

using namespace qf;

void PopupAnimator::Awake() {
  if (!GetComponent<CanvasGroup>()) gameObject()->AddComponent<CanvasGroup>();
}

void PopupAnimator::Play(const std::string& state) {
  if (state != "Open" && state != "Close") return;
  current = state;
  auto* group = GetComponent<CanvasGroup>();
  Transform* t = &transform();
  TweenManager::Main().Kill(gameObject());
  if (group) TweenManager::Main().Kill(group);
  if (state == "Open") {
    // Only opening resets scale and alpha first; a close starts from the current values, so
    // interrupting an opening does not jump. The fade lasts 0.3 * 0.7 = 0.21 s, ending before the
    // scale settles.
    t->SetLocalScale({0.86f, 0.86f});
    Tweens::Scale(t, {1.f, 1.f}, OpenTime)->SetEase(Ease::OutBack).SetRealTime();
    if (group) {
      group->SetAlpha(0.f);
      Tweens::Fade(group, 1.f, OpenTime * 0.7f)->SetRealTime();
    }
  } else {
    Tweens::Scale(t, {0.9f, 0.9f}, CloseTime)->SetEase(Ease::InQuad).SetRealTime();
    if (group) Tweens::Fade(group, 0.f, CloseTime)->SetRealTime();
  }
}
