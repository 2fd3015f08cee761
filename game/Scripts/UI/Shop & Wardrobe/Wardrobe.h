#pragma once
#include "UI/Misc/SimplePopupUI.h"

// The wardrobe of owned skins and environments. For now only the frame exists: the popup opens and
// closes, with no content.
class Wardrobe : public SimplePopupUI {};
