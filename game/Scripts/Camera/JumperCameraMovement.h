#pragma once
#include "Camera/CameraMovement.h"

// Follows the character up (and down) with an offset that shrinks to 0 early in the run; the
// camera never goes below height 0.
class JumperCameraMovement : public CameraMovement {
 public:
  float startLowerOffsetHeight = 1.f;
  float startCameraOffsetY = 1.f;
  float cameraOffsetY = 0.f;

  void Start() override;
  // Follows in the per-frame step, so a shake (a routine, run after it) shows on both axes.
  void Update() override;

 private:
  qf::Routine LowerOffset();
};
