#pragma once
#include "UI/Misc/PopupUI.h"

// A quest level reached. For now only the frame exists: the popup opens and closes, with no
// content.
class LevelPopup : public PopupUI {};
