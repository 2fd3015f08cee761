#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class GameObject;
class Image;
}
class PopupAnimator;

// Base of every modal window: a dimming `background` that fades and an animated `popup` panel,
// both children the designer sets, both inactive while the popup is closed. The component's own
// object stays active (the close delay runs as its routine).
//
// Hand-overs between popups use one app-wide waiting stack: a popup that opens another one and
// wants to come back calls CloseTemporarily(); the next Close(true) of any popup re-opens the most
// recent waiting one with Open() only (it comes back with the content it had).
class PopupUI : public qf::Component {
public:
    // Seconds of game time from a close until the panel is deactivated and OnHide runs.
    static constexpr float DestroyTime = 0.4f;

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
    void Close(bool tryActivatingWaitingPopups);
    void CloseTemporarily();
    void ClearWaitingPopups();
    // True from the first step of Open until DestroyTime after a close.
    bool IsOpened() const { return isOpened; }

    void Awake() override;

protected:
    // The panel has been deactivated after a close; release what was shown.
    virtual void OnHide() {}

    PopupAnimator* Animator() const;
    qf::Image* BackgroundImage() const;

private:
    qf::Routine HideAfterDelay();

    qf::Ref<PopupAnimator> animator;
    qf::Ref<qf::Image> backgroundImg;
    float backgroundAlpha = 0.f;
    bool isOpened = false;
    qf::RoutineHandle hiding;
};
