#pragma once
#include "Camera/CameraMovement.h"

// Scrolled down by the dropper run manager (Move, every frame); never lets the character leave
// through the bottom edge: it keeps at least lowerBoundOffset between them.
class DropperCameraMovement : public CameraMovement {
 public:
  float lowerBoundOffset = 1.f;
  float cameraWorldHeight = 0.f;  // measured on the first frame

  void Start() override;
  // Scrolls down by y (up when negative), but never so that the character ends
  // nearer than lowerBoundOffset to the bottom edge.
  void Move(float y);
  // 0 with the character at the top edge, 1 at the bottom edge.
  float PlayerScreenPosFactorY() const;
};
