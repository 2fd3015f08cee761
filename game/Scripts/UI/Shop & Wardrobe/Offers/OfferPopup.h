#pragma once
#include "UI/Misc/PopupUI.h"

// One character or environment offer. For now only the frame exists: the popup opens and closes,
// with no content.
class OfferPopup : public PopupUI {};
