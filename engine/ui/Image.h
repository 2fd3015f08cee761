#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace qf {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left / Right; Vertical: Bottom / Top; Radial360: the edge the
// sweep starts from (Bottom, Right, Top, Left).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

// A sprite (or a plain colour without one) drawn into the element's rectangle. A UI sprite's
// pixelsPerUnit is its pixels per UI unit. Sliced keeps the sprite's 9-slice borders at their size
// (border pixels / pixelsPerUnit × pixelsPerUnitMultiplier) and stretches the middle; Filled shows
// only fillAmount (0..1) of the image, cut horizontally, vertically or as a clock sweep.
class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(SpritePtr sprite, Color color = Color::White()) : sprite(std::move(sprite)) {
    this->color = color;
  }

  const SpritePtr& Sprite() const { return sprite; }
  void SetSprite(SpritePtr s) { sprite = std::move(s); }
  ImageType Type() const { return type; }
  void SetType(ImageType t) { type = t; }
  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod m) { fillMethod = m; }
  FillOrigin GetFillOrigin() const { return fillOrigin; }
  void SetFillOrigin(FillOrigin o) { fillOrigin = o; }
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool v) { fillClockwise = v; }
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool v) { preserveAspect = v; }
  // Extra scale of the 9-slice borders (1 = the sprite's own size).
  float PixelsPerUnitMultiplier() const { return borderScale; }
  void SetPixelsPerUnitMultiplier(float v) { borderScale = v > 0.f ? v : 1.f; }
  // The sprite's size in UI units (pixels / pixelsPerUnit), or zero without a sprite.
  Vector2 NativeSize() const;
  void SetNativeSize();

  GpuTexture* MainTexture(Display&, float) override { return sprite ? sprite->Texture() : nullptr; }
  void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;

 private:
  void Simple(UiMesh& mesh, UiRect rect) const;
  void Sliced(UiMesh& mesh, const UiRect& rect) const;
  void Filled(UiMesh& mesh, UiRect rect) const;
  UiRect AspectFit(const UiRect& rect) const;
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float borderScale = 1.f;
};

}  // namespace qf
