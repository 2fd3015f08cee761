#pragma once
#include "UI/Misc/PopupUI.h"

// A featured pack offer. For now only the frame exists: the popup opens and closes, with no
// content.
class OfferPackPopup : public PopupUI {};
