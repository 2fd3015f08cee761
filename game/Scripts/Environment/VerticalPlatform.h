#pragma once
#include "engine/core/Component.h"

// Slides between two heights once initialised (used inside authored structures).
class VerticalPlatform : public qf::Component {
 public:
  float speed = 1.f;
  float up = 0.f;
  float down = 0.f;
  bool goingUp = true;
  bool init = false;

  void Init(float upLimit, float downLimit) {
    init = true;
    up = upLimit;
    down = downLimit;
  }
  void Update() override;
};
