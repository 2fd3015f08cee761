#pragma once
#include "UI/Misc/PopupUI.h"

// A chest being opened. For now only the frame exists: the popup opens and closes, with no content.
class CaseOpeningPopup : public PopupUI {};
