/*
 * Sets the camera's height from the character's each frame, less an offset that a routine wears
 * down once the character has climbed high enough.
 */
#include "Camera/JumperCameraMovement.h"

#include "engine/core/GameObject.h"

using namespace qf;

void JumperCameraMovement::Start() {
  CameraMovement::Start();
  cameraOffsetY = startCameraOffsetY;
  StartRoutine(LowerOffset());
}

void JumperCameraMovement::Update() {
  GameObject* p = player.Get();
  if (!p) return;
  float y = p->transform.Position().y - cameraOffsetY;
  if (y <= 0.f) y = 0.f;
  Vector2 pos = transform().Position();
  transform().SetPosition({pos.x, y});
}

Routine JumperCameraMovement::LowerOffset() {
  for (;;) {
    GameObject* p = player.Get();
    if (p && p->transform.Position().y >= startLowerOffsetHeight) break;
    co_await NextFrame();
  }
  // From an offset of 1 this takes about 50 steps, some 2.5 seconds.
  while (cameraOffsetY > 0.f) {
    cameraOffsetY -= 0.02f;
    co_await WaitForSeconds(0.05f);
  }
}
