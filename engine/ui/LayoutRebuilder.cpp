/*
 * Keeps layout current with flags and a top-down walk. Marking flags a rectangle and its ancestors
 * up to the first one already flagged; a layout change also marks the head of its controller
 * chain. Update then walks down from a root, entering flagged or forced subtrees, and at a chain
 * head collects sizes from the children up and sets rectangles from the parents down, widths first
 * and heights second.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace qf {
namespace {

bool rebuilding = false;
uint64_t rebuilds = 0;
uint64_t places = 0;
// Starts true, so MarkedSinceTaken reports work until the first TakeMarks, even if nothing was
// marked.
bool marked = true;

bool HasActiveGroup(const GameObject& go) {
  for (auto& c : go.Components())
    if (ComponentCast<LayoutGroup>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

bool HasController(const GameObject& go) {
  for (auto& c : go.Components())
    if (ComponentCast<LayoutController>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

// The element heads its own layout chain: it has controllers and no group above drives it.
bool IsOwnRoot(const RectTransform& rt) {
  const GameObject* go = rt.gameObject();
  if (!go || !HasController(*go)) return false;
  const GameObject* p = go->Parent();
  return !(p && p->GetComponent<RectTransform>() && HasActiveGroup(*p));
}

void Calculate(GameObject& go, int axis) {
  if (!HasController(go)) return;  // nothing below feeds this chain
  for (size_t i = 0; i < go.Children().size(); ++i) Calculate(*go.Children()[i], axis);
  for (size_t i = 0; i < go.Components().size(); ++i) {
    Component* c = go.Components()[i].get();
    if (auto* s = ComponentCast<LayoutSizeSource>(c); s && c->IsActiveAndEnabled()) {
      if (axis == 0)
        s->CalculateLayoutInputHorizontal();
      else
        s->CalculateLayoutInputVertical();
    }
  }
}

void Control(GameObject& go, int axis) {
  std::vector<LayoutController*> own, others;
  for (size_t i = 0; i < go.Components().size(); ++i) {
    Component* c = go.Components()[i].get();
    if (auto* l = ComponentCast<LayoutController>(c); l && c->IsActiveAndEnabled())
      (l->ControlsOwnRect() ? own : others).push_back(l);
  }
  if (own.empty() && others.empty()) return;  // controllers further down head their own chains
  // Controllers of their own rectangle go first, so that those placing children work with the size
  // just set.
  for (auto* lists : {&own, &others})
    for (LayoutController* l : *lists) {
      if (axis == 0)
        l->SetLayoutHorizontal();
      else
        l->SetLayoutVertical();
    }
  for (size_t i = 0; i < go.Children().size(); ++i) Control(*go.Children()[i], axis);
}

void Rebuild(RectTransform& root) {
  // A rebuild requested from within a rebuild is dropped; the flag also silences
  // MarkLayoutForRebuild while rectangles are being set.
  if (rebuilding || !root.gameObject()) return;
  rebuilding = true;
  ++rebuilds;
  GameObject& go = *root.gameObject();
  Calculate(go, 0);
  Control(go, 0);
  // Heights are collected only now because they may depend on final widths, as with the line count
  // of a wrapped text.
  Calculate(go, 1);
  Control(go, 1);
  rebuilding = false;
}

}  // namespace

uint64_t LayoutRebuilder::RebuildCount() { return rebuilds; }
uint64_t LayoutRebuilder::PlaceCount() { return places; }

bool LayoutRebuilder::MarkedSinceTaken() { return marked; }
void LayoutRebuilder::TakeMarks() { marked = false; }

void LayoutRebuilder::MarkSubtreeDirty(RectTransform& rect) {
  marked = true;
  rect.subtreeDirty = true;
  GameObject* go = rect.gameObject();
  for (GameObject* p = go ? go->Parent() : nullptr; p; p = p->Parent()) {
    RectTransform* rt = p->GetComponent<RectTransform>();
    if (!rt) continue;
    // A flagged ancestor has already passed the flag on to those above it, so the climb can end
    // here.
    if (rt->subtreeDirty) break;
    rt->subtreeDirty = true;
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  if (rebuilding) return;
  GameObject* go = rect.gameObject();
  if (!go) return;
  RectTransform* root = &rect;
  for (GameObject* p = go->Parent(); p; p = p->Parent()) {
    RectTransform* rt = p->GetComponent<RectTransform>();
    // A parent without an active group does not drive its children, so the chain ends below it.
    // For a text in a row group inside a column group, the column becomes the root.
    if (!rt || !HasActiveGroup(*p)) break;
    root = rt;
  }
  // With no group above and no controller here, there is nothing to rebuild.
  if (root == &rect && !HasController(*go)) return;
  root->rebuildRoot = true;
  MarkSubtreeDirty(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  // Cleared so that the next walk does not repeat this rebuild.
  root.rebuildRoot = false;
  Rebuild(root);
}

void LayoutRebuilder::Update(GameObject& root, bool full) {
  RectTransform* rt = root.GetComponent<RectTransform>();
  Visit(root, rt ? rt->ParentRect() : UiRect{}, full);
}

void LayoutRebuilder::Visit(GameObject& go, const UiRect& parentRect, bool forced) {
  RectTransform* rt = go.GetComponent<RectTransform>();
  if (!rt) {  // an object without a rectangle: its children lie in an empty one and carry no flags
              // up
    for (size_t i = 0; i < go.Children().size(); ++i) Visit(*go.Children()[i], UiRect{}, forced);
    return;
  }
  if (!forced && !rt->subtreeDirty) return;
  // A chain whose head was resized from above (a stretched parent changed) lays itself out again.
  if (rt->rebuildRoot ||
      ((!rt->laidOut || rt->RectIn(parentRect) != rt->laidOutRect) && IsOwnRoot(*rt))) {
    rt->rebuildRoot = false;
    // Children resized by the rebuild are flagged by their setters, so the loop below reaches them
    // in this same walk.
    Rebuild(*rt);
  }
  if (forced || rt->placeDirty || !rt->hasWritten) {
    rt->LayoutIn(parentRect);
    ++places;
  }
  rt->placeDirty = false;
  // Computed after the rebuild, which may have resized this very element.
  const UiRect own = rt->RectIn(parentRect);
  // A child stretched across a parent that grew from 100 to 120 carries no flag of its own, so the
  // changed rectangle forces it. The rectangle is relative to the pivot, so a parent that merely
  // moved forces nothing.
  const bool childrenForced = forced || !rt->laidOut || own != rt->laidOutRect;
  rt->laidOut = true;
  rt->laidOutRect = own;
  for (size_t i = 0; i < go.Children().size(); ++i) Visit(*go.Children()[i], own, childrenForced);
  // Cleared last, because a rebuild further down can raise the flag again while the children are
  // visited.
  rt->subtreeDirty = false;
}

}  // namespace qf
