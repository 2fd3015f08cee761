#pragma once
#include "UI/Misc/PopupUI.h"

// A popup shown without arguments. Subclasses that fill content before opening override Show.
class SimplePopupUI : public PopupUI {
 public:
  virtual void Show() { Open(); }
};
