#pragma once
#include "UI/Misc/PopupUI.h"

// The special offer shown when a due interstitial was not ready. For now only the frame exists: the
// popup opens and closes, with no content.
class SpecialOfferPopup : public PopupUI {};
