#pragma once
#include "UI/Misc/SimplePopupUI.h"

// The shop of skins, environments and offers. For now only the frame exists: the popup opens and
// closes, with no content.
class Shop : public SimplePopupUI {};
