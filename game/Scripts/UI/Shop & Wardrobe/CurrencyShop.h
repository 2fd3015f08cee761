#pragma once
#include "UI/Misc/SimplePopupUI.h"

// The coin or gem shop. For now only the frame exists: the popup opens and closes, with no content.
class CurrencyShop : public SimplePopupUI {};
