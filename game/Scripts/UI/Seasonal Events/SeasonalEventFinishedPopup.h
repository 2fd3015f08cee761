#pragma once
#include "UI/Misc/PopupUI.h"

// A seasonal event that has ended. For now only the frame exists: the popup opens and closes, with
// no content.
class SeasonalEventFinishedPopup : public PopupUI {};
