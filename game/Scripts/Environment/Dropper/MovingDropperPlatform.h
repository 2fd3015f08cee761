#pragma once
#include "Environment/Dropper/DropperPlatform.h"

// A dropper platform that slides sideways between maxLeft and maxRight, hole and all that lies
// on it together. It never stops.
class MovingDropperPlatform : public DropperPlatform {
 public:
  using DropperPlatform::DropperPlatform;
  float speed = 1.5f;
  float maxLeft = 0.f, maxRight = 0.f;
  bool goingRight = true;

  void StartMoving(float left, float right) {
    maxLeft = left;
    maxRight = right;
  }
  void Update() override;
};
