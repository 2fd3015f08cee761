#pragma once
#include "UI/Misc/SimplePopupUI.h"

// The card collection. For now only the frame exists: the popup opens and closes, with no content.
class CardsGalleryPopup : public SimplePopupUI {};
