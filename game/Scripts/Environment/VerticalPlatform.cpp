/*
 * Stays still until Init has set the heights, then moves by frame time and turns after reaching or
 * passing one.
 */
#include "Environment/VerticalPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void VerticalPlatform::Update() {
  if (!init) return;
  float step = speed * qf::Time::DeltaTime();
  if (goingUp) {
    transform().Translate({0.f, step});
    if (transform().Position().y >= up) goingUp = false;
  } else {
    transform().Translate({0.f, -step});
    if (transform().Position().y <= down) goingUp = true;
  }
}
