#include "UI/Game/KeyElement.h"

KeyElement* KeyElement::instance = nullptr;
