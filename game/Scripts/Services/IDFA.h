#pragma once
#include "engine/core/Component.h"

// Stands for the advertising identifier's permission on iOS; no behaviour.
class IDFA : public qf::Component {};
