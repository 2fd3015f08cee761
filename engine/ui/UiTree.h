#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/RectLayout.h"

namespace qf {

class GameObject;
class Canvas;

// What the ancestors of a UI object do to it: group alpha, group gates and the clip rectangle of
// masks (canvas space).
struct UiNodeState {
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  UiRect clip;
};

// Walks of the UI trees under the enabled canvases.
class UiTree {
 public:
  // Brings the layout of every canvas up to date: only what changed since the last call is
  // laid out again (see LayoutRebuilder).
  static void LayoutAll();
  // Whether LayoutAll has anything to do: an element was marked since it last ran, or the screen
  // (size or safe area) changed.
  static bool LayoutPending();
  // Re-applies the anchors of every element under `root` (and any pending layout rebuild there).
  static void Layout(GameObject& root);
  // Active objects of every canvas in drawing order, with their state; returning false from `fn`
  // skips the object's children.
  static void Walk(const std::function<bool(GameObject&, const UiNodeState&)>& fn);
  // The state of one object from its ancestors (itself included); nullptr canvas = not under one.
  static UiNodeState StateOf(const GameObject& go, const Canvas** canvas = nullptr);
  // The topmost active raycast target under `point` (canvas units) that blocks raycasts, or
  // nullptr.
  static GameObject* Raycast(Vector2 point);
  // Shown on screen: active under an enabled canvas, not faded out (alpha > 0.01), with a
  // rectangle of some area that is at least partly inside the screen and its masks.
  static bool IsVisible(const GameObject& go);
  static UiRect ScreenRect();  // the whole logical screen (Canvas::Size())
  static bool Intersect(const UiRect& a, const UiRect& b, UiRect* out = nullptr);
};

}  // namespace qf
