/*
 * Stays still until Init has set the limits, then moves by frame time and turns after the step
 * that reaches or passes one.
 */
#include "Environment/HorizontalPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void HorizontalPlatform::Update() {
  if (!init) return;
  float step = speed * qf::Time::DeltaTime();
  if (goingRight) {
    transform().Translate({step, 0.f});
    if (transform().Position().x >= right) goingRight = false;
  } else {
    transform().Translate({-step, 0.f});
    if (transform().Position().x <= left) goingRight = true;
  }
}
