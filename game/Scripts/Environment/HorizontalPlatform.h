#pragma once
#include "engine/core/Component.h"

// Slides between two x limits once initialised, starting to the right from where it was made.
class HorizontalPlatform : public qf::Component {
 public:
  float speed = 1.5f;
  float left = 0.f;
  float right = 0.f;
  bool goingRight = true;
  bool init = false;

  void Init(float leftLimit, float rightLimit) {
    init = true;
    left = leftLimit;
    right = rightLimit;
  }
  void Update() override;
};
