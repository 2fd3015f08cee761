#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiMesh.h"

namespace qf {

class RectTransform;
class Display;
class GpuTexture;

// Something drawn on a canvas inside its object's RectTransform: a tinted image or a text. A
// graphic that is a raycast target catches pointer input over its rectangle (and so hides what
// lies beneath from the pointer), even when fully transparent.
class Graphic : public Component {
 public:
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  float Alpha() const { return color.a; }
  // Changes only the alpha; the colour is kept.
  void SetAlpha(float a);
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool v) { raycastTarget = v; }
  RectTransform* Rect() const;

  // The texture the mesh samples (nullptr: untextured, plain colour). May build it lazily.
  virtual GpuTexture* MainTexture(Display& display, float uiScale) = 0;
  // Fills `mesh` (cleared by the caller) for the element's rectangle `rect` (own space).
  virtual void PopulateMesh(UiMesh& mesh, const UiRect& rect) = 0;

 protected:
  Color color = Color::White();
  bool raycastTarget = true;
};

}  // namespace qf
