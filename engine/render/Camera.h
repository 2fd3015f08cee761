#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace qf {

// An orthographic 2D camera. The view is centred on the object's position, `orthographicSize`
// world units from the centre to the top edge; its width follows the screen's aspect. Screen
// points are pixels with the origin at the bottom-left and y up; "pixel" points are the renderer's,
// origin at the top-left and y down. Without a display the screen is the virtual one
// (540 x 960 unless set), so logic tests convert exactly like the app.
class Camera : public Component {
 public:
  float orthographicSize = 5.f;
  Color backgroundColor{0.56f, 0.82f, 1.f, 1.f};

  // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
  static Camera* Main();
  static const std::vector<Camera*>& AllCameras();
  static void SetVirtualScreen(int width, int height);

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const { return float(PixelWidth()) / float(PixelHeight()); }
  float HalfHeight() const { return orthographicSize; }
  float HalfWidth() const { return orthographicSize * Aspect(); }
  float PixelsPerUnit() const { return PixelHeight() / (2.f * orthographicSize); }
  Bounds ViewBounds() const;

  Vector2 WorldToScreenPoint(Vector2 world) const;
  Vector2 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 WorldToViewportPoint(Vector2 world) const;  // (0,0) bottom-left .. (1,1) top-right
  Vector2 ViewportToWorldPoint(Vector2 viewport) const;
  Vector2 WorldToPixel(Vector2 world) const;
  Vector2 PixelToWorld(Vector2 pixel) const;

  Rgba ClearColour() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace qf
