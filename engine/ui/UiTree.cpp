/*
 * Walks the object trees under enabled canvases, handing down group alpha, input gates and the
 * mask clip. Walk serves drawing, searches and Raycast; StateOf gathers such a state for one
 * object from its ancestors through the same Apply. LayoutAll takes the pending marks and records
 * the screen before it fits canvases, safe areas and elements, and LayoutPending compares against
 * that record. Raycast and IsVisible read rectangles without laying out, so callers bring the
 * layout up to date first.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ShownGate.h"

namespace qf {
namespace {

// Folds one object's enabled groups and masks into `s`. Alphas multiply (0.5 under 0.5 gives 0.25)
// and a gate closed above cannot be reopened below. An object's own mask clips the object too.
void Apply(GameObject& go, UiNodeState& s) {
  for (auto& c : go.Components()) {
    if (auto* g = ComponentCast<CanvasGroup>(c.get()); g && g->Enabled()) {
      s.alpha *= g->Alpha();
      s.interactable = s.interactable && g->Interactable();
      s.blocksRaycasts = s.blocksRaycasts && g->BlocksRaycasts();
    } else if (auto* m = ComponentCast<RectMask2D>(c.get()); m && m->Enabled()) {
      if (auto* rt = go.GetComponent<RectTransform>()) {
        const UiRect r = rt->WorldRect();
        if (!s.clipped) {
          s.clip = r;
          s.clipped = true;
        } else if (!UiTree::Intersect(s.clip, r, &s.clip)) {
          // Masks that do not overlap leave an empty clip with `clipped` still set; clearing the
          // flag would show everything below instead.
          s.clip = {s.clip.x, s.clip.y, 0.f, 0.f};
        }
      }
    }
  }
}

// `state` is a copy, so what one child adds does not reach its siblings. The result is always
// true; only `fn` prunes.
bool WalkNode(GameObject& go, UiNodeState state,
              const std::function<bool(GameObject&, const UiNodeState&)>& fn) {
  if (!go.ActiveInHierarchy()) return true;
  Apply(go, state);
  if (!fn(go, state)) return true;
  // Indexed, with the size read again at each step, so a callback that adds children leaves no
  // dangling iterator.
  for (size_t i = 0; i < go.Children().size(); ++i) WalkNode(*go.Children()[i], state, fn);
  return true;
}

}  // namespace

// Rectangles that only touch do not overlap: 0 to 10 and 10 to 20 give false, and `out` is left as
// it was. `out` may point to an input, as in Apply, because it is written last.
bool UiTree::Intersect(const UiRect& a, const UiRect& b, UiRect* out) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width),
              y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return false;
  if (out) *out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void UiTree::Layout(GameObject& root) { LayoutRebuilder::Update(root, true); }

UiRect UiTree::ScreenRect() {
  const Vector2 size = Canvas::Size();
  return {0.f, 0.f, size.x, size.y};
}

namespace {
// The screen the last LayoutAll worked for; `valid` stays false until the first run, which makes
// that run pending.
struct LaidOutScreen {
  bool valid = false;
  Vector2 size;
  UiRect safe;
};
LaidOutScreen lastScreen;
}  // namespace

bool UiTree::LayoutPending() {
  if (LayoutRebuilder::MarkedSinceTaken() || !lastScreen.valid) return true;
  return Canvas::Size() != lastScreen.size || Canvas::SafeRect() != lastScreen.safe;
}

void UiTree::LayoutAll() {
  LayoutRebuilder::TakeMarks();
  lastScreen = {true, Canvas::Size(), Canvas::SafeRect()};
  Canvas::FitAll();
  SafeArea::ApplyAll();
  // Disabled canvases are laid out too, unlike in Walk.
  for (Canvas* c : Canvas::All())
    if (c->gameObject()) LayoutRebuilder::Update(*c->gameObject(), false);
}

void UiTree::Walk(const std::function<bool(GameObject&, const UiNodeState&)>& fn) {
  for (Canvas* c : Canvas::All())
    if (c->gameObject() && c->IsActiveAndEnabled()) WalkNode(*c->gameObject(), UiNodeState{}, fn);
}

// Collects the ancestors upwards, then applies them from the root down. `canvas` receives the
// outermost enabled one.
UiNodeState UiTree::StateOf(const GameObject& go, const Canvas** canvas) {
  std::vector<const GameObject*> chain;
  for (const GameObject* g = &go; g; g = g->Parent()) chain.push_back(g);
  UiNodeState s;
  const Canvas* found = nullptr;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!found) {
      if (auto* c = (*it)->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) found = c;
    }
    // The cast only suits Apply's signature; Apply writes to nothing but the state.
    Apply(const_cast<GameObject&>(**it), s);
  }
  if (canvas) *canvas = found;
  return s;
}

// Each later hit replaces the earlier one, so the walk cannot stop at the first. A miss still
// visits the children, which may reach beyond their parent.
GameObject* UiTree::Raycast(Vector2 point) {
  GameObject* top = nullptr;
  // Later in drawing order = on top; canvases are walked bottom to top.
  Walk([&](GameObject& go, const UiNodeState& s) {
    if (!s.blocksRaycasts) return true;
    if (s.clipped && !s.clip.Contains(point)) return true;
    for (auto& c : go.Components()) {
      auto* g = ComponentCast<Graphic>(c.get());
      if (!g || !g->Enabled() || !g->RaycastTarget()) continue;
      auto* rt = go.GetComponent<RectTransform>();
      if (rt && rt->ContainsWorldPoint(point)) top = &go;
      // One enabled target is enough, since all graphics of an object share its rectangle.
      break;
    }
    return true;
  });
  return top;
}

// Looks at this object's gates alone; having none counts as open.
bool ShownGate::Open(const GameObject& go) {
  for (const auto& c : go.Components())
    if (const auto* gate = ComponentCast<ShownGate>(c.get()); gate && !gate->Shown()) return false;
  return true;
}

bool UiTree::IsVisible(const GameObject& go) {
  if (!go.ActiveInHierarchy() || !ShownGate::Open(go)) return false;
  const Canvas* canvas = nullptr;
  const UiNodeState s = StateOf(go, &canvas);
  // Stricter than the renderer's 0.001: at alpha 0.005 an element is still drawn but does not
  // count as visible.
  if (!canvas || s.alpha <= 0.01f) return false;
  const auto* rt = go.GetComponent<RectTransform>();
  if (!rt) return false;
  UiRect r = rt->WorldRect();
  if (r.width <= 0.5f || r.height <= 0.5f) return false;
  // Narrows `r` to its on-screen part, so meeting the mask off screen does not count: on a screen
  // 100 wide, an element from 90 to 150 under a mask from 120 to 200 is not visible.
  if (!Intersect(r, ScreenRect(), &r)) return false;
  if (s.clipped && !Intersect(r, s.clip)) return false;
  return true;
}

}  // namespace qf
