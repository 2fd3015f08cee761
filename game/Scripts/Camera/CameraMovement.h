#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace qf {
class Camera;
}

// The orthographic camera of a run scene and its top and bottom edge markers (children of the
// camera, placed on the first frame). Shakes the view when the character dies.
class CameraMovement : public qf::Component {
 public:
  qf::Ref<qf::GameObject> player;
  qf::Ref<qf::GameObject> upperCameraBound, lowerCameraBound;
  float shakeDuration = 0.3f;
  float shakeStrength = 0.1f;
  qf::Ref<qf::Camera> mainCamera;

  qf::GameObject* UpperCameraBound() const { return upperCameraBound.Get(); }
  qf::GameObject* LowerCameraBound() const { return lowerCameraBound.Get(); }

  void Start() override;
  // Shakes the view for shakeDuration; does nothing under the reduced-motion setting.
  qf::Routine Shake();
  qf::Vector2 WorldToScreenPoint(qf::Vector2 world) const;
};
