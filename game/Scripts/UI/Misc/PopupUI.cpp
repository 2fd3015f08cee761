#include "UI/Misc/PopupUI.h"

#include "UI/Misc/PopupAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

using namespace qf;

std::vector<Ref<PopupUI>>& PopupUI::WaitingPopups() {
    static std::vector<Ref<PopupUI>> stack;
    return stack;
}

void PopupUI::Awake() {
    if (GameObject* p = popup.Get()) animator = p->GetComponent<PopupAnimator>();
    if (GameObject* b = background.Get()) backgroundImg = b->GetComponent<Image>();
    if (Image* img = backgroundImg.Get()) backgroundAlpha = img->Alpha();
}

PopupAnimator* PopupUI::Animator() const { return animator.Get(); }
Image* PopupUI::BackgroundImage() const { return backgroundImg.Get(); }

void PopupUI::Open() {
    // A close still under way would otherwise hide the panel again a moment after this open.
    if (hiding.IsRunning()) StopRoutine(hiding);
    if (GameObject* b = background.Get()) b->SetActive(true);
    if (Image* img = backgroundImg.Get()) {
        TweenManager::Main().Kill(img);
        img->SetAlpha(0.f);
        Tweens::Fade(img, backgroundAlpha, 0.5f);
    }
    if (GameObject* p = popup.Get()) p->SetActive(true);
    isOpened = true;
    if (PopupAnimator* a = animator.Get()) a->Play("Open");
}

void PopupUI::Close(bool tryActivatingWaitingPopups) {
    if (Image* img = backgroundImg.Get()) {
        TweenManager::Main().Kill(img);
        Ref<GameObject> bg = background;
        Tweens::Fade(img, 0.f, 0.3f)->OnComplete([bg] {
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
        OnHide();
    }
    if (PopupAnimator* a = animator.Get()) a->Play("Close");

    if (!tryActivatingWaitingPopups) return;
    auto& stack = WaitingPopups();
    while (!stack.empty()) {
        Ref<PopupUI> next = stack.back();
        stack.pop_back();
        if (PopupUI* p = next.Get()) {
            p->Open();
            break;
        }
    }
}

void PopupUI::CloseTemporarily() {
    WaitingPopups().push_back(Ref<PopupUI>(this));
    Close(false);
}

void PopupUI::ClearWaitingPopups() { WaitingPopups().clear(); }

Routine PopupUI::HideAfterDelay() {
    co_await WaitForSeconds(DestroyTime);
    if (GameObject* p = popup.Get()) p->SetActive(false);
    isOpened = false;
    OnHide();
}
