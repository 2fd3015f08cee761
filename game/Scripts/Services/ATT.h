#pragma once
#include "engine/core/Component.h"

// The tracking-authorisation step. On the platforms this build runs on it needs no prompt, so
// Init only marks it done; an iOS binding asks for authorisation before setting the flag.
class ATT : public qf::Component {
 public:
  static inline bool Initialized = false;
  static void Init() { Initialized = true; }
};
