/*
 * Moves two strips left and sends each one back by tapeLength once it has travelled that far.
 */
#include "Environment/CloudTape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CloudTape::Update() {
  float d = qf::Time::DeltaTime() * tapeSpeed;
  qf::GameObject* t1 = tape1.Get();
  qf::GameObject* t2 = tape2.Get();
  if (t1) t1->transform.Translate({-d, 0.f});
  if (t2) t2->transform.Translate({-d, 0.f});
  tape1Distance += d;
  tape2Distance += d;
  if (tapeLength <= 0.f) return;
  if (tape1Distance >= tapeLength) {
    // Subtracting keeps the overshoot: with a length of 10, 10.2 becomes 0.2, so the strips stay
    // evenly spaced.
    tape1Distance -= tapeLength;
    if (t1) t1->transform.Translate({tapeLength, 0.f});
  }
  if (tape2Distance >= tapeLength) {
    tape2Distance -= tapeLength;
    if (t2) t2->transform.Translate({tapeLength, 0.f});
  }
}
