#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"

namespace qf {

// Draws a sprite at its object's transform. Drawn while enabled and active, after lower
// `sortingOrder`s (equal orders in the order the renderers were created).
class SpriteRenderer : public Component {
 public:
  // Simple: the sprite's own size times the transform's scale. Sized: `Size()` is the world
  // size (before the transform's scale); a 9-sliced sprite keeps its borders.
  enum class DrawMode { Simple, Sized };

  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  int sortingOrder = 0;
  DrawMode drawMode = DrawMode::Simple;
  AnimationPose pose;  // written by an Animator; a draw-time offset only

  // World size before the transform's scale: the explicit size when Sized, else the sprite's.
  Vector2 Size() const;
  void SetSize(Vector2 worldSize);  // switches to Sized
  // World-space box of the drawn sprite (transform's position and scale, no rotation or pose).
  Bounds GetBounds() const;
  // The four world corners (top-left, top-right, bottom-right, bottom-left) as drawn,
  // including rotation, flips and the pose.
  void WorldCorners(Vector2 out[4]) const;

  uint64_t Serial() const { return serial; }
  static const std::vector<SpriteRenderer*>& All();  // enabled renderers on active objects

 protected:
  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Vector2 size{1.f, 1.f};
  uint64_t serial = 0;
};

}  // namespace qf
