#pragma once
#include "engine/core/Component.h"

// A platform that gives one bounce, then breaks: nothing lands on it any more.
class BrokenPlatform : public qf::Component {
 public:
  void Break();
};
