#pragma once
#include "UI/Misc/PopupUI.h"

// A seasonal tier reward to collect. For now only the frame exists: the popup opens and closes,
// with no content.
class SeasonalEventCollectPopup : public PopupUI {};
