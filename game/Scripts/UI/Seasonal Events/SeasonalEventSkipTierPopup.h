#pragma once
#include "UI/Misc/PopupUI.h"

// Skipping a seasonal tier. For now only the frame exists: the popup opens and closes, with no
// content.
class SeasonalEventSkipTierPopup : public PopupUI {};
