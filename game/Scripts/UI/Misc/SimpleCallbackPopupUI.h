#pragma once
#include <functional>

#include "UI/Misc/PopupUI.h"

// A popup whose button runs a callback given with Show. The button is bound to TriggerCallback,
// which leaves the popup open; its close button closes it.
class SimpleCallbackPopupUI : public PopupUI {
 public:
  virtual void Show(std::function<void()> callback) {
    _callback = std::move(callback);
    Open();
  }
  void TriggerCallback() {
    if (_callback) _callback();
  }

 protected:
  std::function<void()> _callback;
};
