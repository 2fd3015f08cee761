#pragma once
#include "UI/Misc/SimplePopupUI.h"

// The current seasonal event and its tiers. For now only the frame exists: the popup opens and
// closes, with no content.
class SeasonalEventPopup : public SimplePopupUI {};
