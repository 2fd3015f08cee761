#pragma once
#include "UI/Misc/PopupUI.h"

// What a chest gave. For now only the frame exists: the popup opens and closes, with no content.
class CaseOpeningResultPopup : public PopupUI {};
