/*
 * Scrolls the view by the steps it is given, capped by the character's height, and reports how far
 * down the view the character is.
 */
#include "Camera/DropperCameraMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"

using namespace qf;

void DropperCameraMovement::Start() {
  CameraMovement::Start();
  GameObject* u = upperCameraBound.Get();
  GameObject* l = lowerCameraBound.Get();
  if (u && l) cameraWorldHeight = u->transform.Position().y - l->transform.Position().y;
}

void DropperCameraMovement::Move(float y) {
  Vector2 pos = transform().Position();
  float target = pos.y - y;
  // With a view 10 high, an offset of 1 and the character at 0, the cap is 4, which puts the
  // bottom edge at -1.
  if (GameObject* p = player.Get())
    target =
        std::min(target, p->transform.Position().y + cameraWorldHeight / 2.f - lowerBoundOffset);
  transform().SetPosition({pos.x, target});
}

float DropperCameraMovement::PlayerScreenPosFactorY() const {
  GameObject* u = upperCameraBound.Get();
  GameObject* p = player.Get();
  if (!u || !p || cameraWorldHeight <= 0.f) return 0.f;
  return (u->transform.Position().y - p->transform.Position().y) / cameraWorldHeight;
}
