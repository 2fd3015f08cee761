#pragma once
#include "UI/Misc/SimplePopupUI.h"

// The once-a-day fortune wheel, held by Initializer (not by PopupsCanvas).
// For now only the frame exists: Show opens nothing and leaves the claim day untouched, so that a
// day is never used up by a wheel that cannot pay.
class SpinWheel : public SimplePopupUI {
 public:
  void Show() override {}
};
