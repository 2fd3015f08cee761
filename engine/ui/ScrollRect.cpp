/*
 * Scrolls content by shifting its anchored position and measures the result with world rectangles.
 * Drags, the wheel, the glide, bound scrollbars and SetNormalizedPosition all end in MoveContent,
 * which updates the layout, moves, clamps and notifies only if something moved. Notify sets the
 * bars without raising their event, which keeps the two-way binding from looping. OnDrag builds up
 * velocity, and LateUpdate spends it once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiTree.h"

namespace qf {

RectTransform* ScrollRect::Content() const { return content.Get(); }

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

// With a view of 0..100, content at 20..150 gives -20 and content at -80..50 gives +50. Content at
// 10..60 is smaller than the view, so it gives 40 with alignMax and -10 without.
float ScrollRect::ClampAxis(float vMin, float vMax, float cMin, float cMax, bool alignMax) {
  if (cMax - cMin <= vMax - vMin) return alignMax ? vMax - cMax : vMin - cMin;
  if (cMin > vMin) return vMin - cMin;
  if (cMax < vMax) return vMax - cMax;
  return 0.f;
}

Vector2 ScrollRect::ClampOffset() const {
  RectTransform* c = Content();
  RectTransform* v = Viewport();
  if (!c || !v || movement == MovementType::Unrestricted) return {};
  const UiRect cr = c->WorldRect(), vr = v->WorldRect();
  Vector2 off{};
  if (horizontal) off.x = ClampAxis(vr.x, vr.x + vr.width, cr.x, cr.x + cr.width, false);
  if (vertical) off.y = ClampAxis(vr.y, vr.y + vr.height, cr.y, cr.y + cr.height, true);
  return off;
}

Vector2 ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* c = Content();
  if (!c) return {};
  // The layout must be current before the rectangles are compared in ClampOffset.
  UiTree::Layout(*gameObject());
  const Vector2 before = c->AnchoredPosition();
  // Canvas units to the content's parent units (scroll views are not rotated).
  Vector2 scale{1.f, 1.f};
  if (GameObject* p = c->gameObject()->Parent()) scale = p->transform.LossyScale();
  auto toLocal = [&](Vector2 d) {
    // At a parent scale of 2, a delta of 10 becomes 5. An axis scaled to zero gives no movement
    // instead of a division by zero.
    return Vector2{scale.x ? d.x / scale.x : 0.f, scale.y ? d.y / scale.y : 0.f};
  };
  c->SetAnchoredPosition(before + toLocal(Mask(delta)));
  // The whole delta is applied first and the excess taken back. With 30 units left and a delta of
  // 50, the fix is -20 and the net movement 30; LateUpdate recognises a limit by that shortfall.
  const Vector2 fix = ClampOffset();
  if (fix != Vector2{}) c->SetAnchoredPosition(c->AnchoredPosition() + toLocal(fix));
  const Vector2 moved = c->AnchoredPosition() - before;
  if (moved != Vector2{}) Notify();
  return moved;
}

Vector2 ScrollRect::NormalizedPosition() const {
  RectTransform* c = Content();
  RectTransform* v = Viewport();
  if (!c || !v) return {};
  const UiRect cr = c->WorldRect(), vr = v->WorldRect();
  // An axis whose content fits keeps these defaults, left and top. Otherwise the hidden part
  // before the view is divided by the overflow: a view at 0 of height 100 over content at -50 of
  // height 300 gives 50 / 200 = 0.25.
  Vector2 n{0.f, 1.f};
  if (cr.width > vr.width) n.x = std::clamp((vr.x - cr.x) / (cr.width - vr.width), 0.f, 1.f);
  if (cr.height > vr.height) n.y = std::clamp((vr.y - cr.y) / (cr.height - vr.height), 0.f, 1.f);
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* c = Content();
  RectTransform* v = Viewport();
  if (!c || !v) return;
  UiTree::Layout(*gameObject());
  const UiRect cr = c->WorldRect(), vr = v->WorldRect();
  Vector2 d{};
  if (horizontal && cr.width > vr.width)
    d.x = (vr.x - std::clamp(p.x, 0.f, 1.f) * (cr.width - vr.width)) - cr.x;
  // Solves NormalizedPosition for the content's origin. With a view of 0..100 and content 300
  // high, p.y = 1 puts the origin at -200, so the content's top meets the view's top.
  if (vertical && cr.height > vr.height)
    d.y = (vr.y - std::clamp(p.y, 0.f, 1.f) * (cr.height - vr.height)) - cr.y;
  velocity = {};
  MoveContent(d);
}

void ScrollRect::Notify() {
  UpdateScrollbars();
  onValueChanged.Raise(NormalizedPosition());
}

Scrollbar* ScrollRect::HorizontalScrollbar() const { return horizontalScrollbar.Get(); }
Scrollbar* ScrollRect::VerticalScrollbar() const { return verticalScrollbar.Get(); }
void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  Bind(horizontalScrollbar, horizontalListener, s, 0);
}
void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  Bind(verticalScrollbar, verticalListener, s, 1);
}

void ScrollRect::Bind(Ref<Scrollbar>& slot, ListenerId& listener, Scrollbar* s, int axis) {
  // The listener is removed while the slot still points to the old bar; otherwise that bar would
  // go on scrolling this view. It also keeps binding the same bar twice from adding two listeners.
  if (Scrollbar* old = slot.Get()) old->onValueChanged.Remove(listener);
  slot = s;
  listener = 0;
  if (!s) return;
  listener = s->onValueChanged.Add(this, [this, axis](float v) {
    Vector2 p = NormalizedPosition();
    (axis == 0 ? p.x : p.y) = v;
    SetNormalizedPosition(p);
  });
  UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
  Scrollbar* h = horizontalScrollbar.Get();
  Scrollbar* v = verticalScrollbar.Get();
  RectTransform* c = Content();
  RectTransform* vp = Viewport();
  if ((!h && !v) || !c || !vp) return;
  const UiRect cr = c->WorldRect(), vr = vp->WorldRect();
  const Vector2 n = NormalizedPosition();
  if (h) {
    // A viewport of 100 over content of 400 gives a handle of 0.25. Empty content gives a
    // full-length handle.
    h->SetSize(cr.width > 0.f ? std::clamp(vr.width / cr.width, 0.f, 1.f) : 1.f);
    h->SetValueWithoutNotify(n.x);
  }
  if (v) {
    v->SetSize(cr.height > 0.f ? std::clamp(vr.height / cr.height, 0.f, 1.f) : 1.f);
    v->SetValueWithoutNotify(n.y);
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  dragging = true;
  velocity = {};
  lastDragPosition = e.pressPosition;  // the content follows the finger from where it went down
}

void ScrollRect::OnDrag(PointerEventData& e) {
  const Vector2 moved = MoveContent(e.position - lastDragPosition);
  lastDragPosition = e.position;
  // The floor of one millisecond keeps the division below finite when no time has passed.
  const float dt = std::max(Time::UnscaledDeltaTime(), 1e-3f);
  const Vector2 v = moved / dt;
  // Smooths out uneven pointer steps: at 60 frames a second k is about 1/6, so a drag at 600 units
  // a second raises velocity from 0 to 100 on the first event. The speed comes from the movement
  // applied, so pushing against a limit builds up none.
  const float k = std::clamp(dt * 10.f, 0.f, 1.f);
  velocity = velocity + (v - velocity) * k;
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnScroll(Vector2 delta) {
  velocity = {};
  MoveContent(delta);
}

void ScrollRect::OnDisable() {
  dragging = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  UpdateScrollbars();  // the content or the viewport may have been resized
  if (dragging || !Content()) return;
  const float dt = Time::UnscaledDeltaTime();
  if (!inertia) velocity = {};
  if (velocity.SqrMagnitude() > 0.f) {
    // Raising the rate to dt makes the slowdown independent of the frame rate. The cut-off below 1
    // unit per second lets the glide end, since the decay alone only approaches zero.
    velocity = velocity * std::pow(decelerationRate, dt);
    if (std::fabs(velocity.x) < 1.f) velocity.x = 0.f;
    if (std::fabs(velocity.y) < 1.f) velocity.y = 0.f;
    const Vector2 want = Mask(velocity * dt);
    const Vector2 moved = MoveContent(want);
    // Hitting a limit ends the glide on that axis.
    if (std::fabs(moved.x) + 1e-3f < std::fabs(want.x)) velocity.x = 0.f;
    if (std::fabs(moved.y) + 1e-3f < std::fabs(want.y)) velocity.y = 0.f;
  } else if (ClampOffset() != Vector2{}) {
    // A zero delta still runs the clamp inside MoveContent, which also updates the bars and raises
    // the event.
    MoveContent({});  // content resized or moved by code past a limit
  }
}

}  // namespace qf
