#pragma once
#include "UI/Misc/PopupUI.h"

// One card of the collection. For now only the frame exists: the popup opens and closes, with no
// content.
class CardPopup : public PopupUI {};
