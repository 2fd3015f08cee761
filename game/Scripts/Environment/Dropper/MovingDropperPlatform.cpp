/*
 * Moves the platform by speed times frame time and turns it after the step that reaches or passes
 * a limit, so it can overshoot slightly.
 */
#include "Environment/Dropper/MovingDropperPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void MovingDropperPlatform::Update() {
  float step = speed * qf::Time::DeltaTime();
  if (goingRight) {
    transform().Translate({step, 0.f});
    if (transform().Position().x >= maxRight) goingRight = false;
  } else {
    transform().Translate({-step, 0.f});
    if (transform().Position().x <= maxLeft) goingRight = true;
  }
}
