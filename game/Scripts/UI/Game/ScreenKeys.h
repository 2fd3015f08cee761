#pragma once
#include <initializer_list>

#include "UI/Misc/PopupUI.h"
#include "engine/platform/Input.h"

// The desktop keys of the run screens: Space / Return start the run (closing the onboarding
// first) and restart it from the death screen; P / Esc pause; P / Esc / Space / Return resume.
//
// A key press acts once, on the topmost screen that is showing. A screen asks only while its
// panel is showing and acts when this answers true. The press is taken either way (Input's
// TakeKeyDown), so no other screen acts on it later in the frame; while any popup is up the popup
// is the topmost screen and the answer is false.
inline bool TakeScreenKey(std::initializer_list<qf::KeyCode> keys) {
  const bool popupUp = PopupUI::AnyShowing();
  bool taken = false;
  for (qf::KeyCode k : keys)
    if (qf::Input::TakeKeyDown(k)) taken = true;
  return taken && !popupUp;
}
