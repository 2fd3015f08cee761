/*
 * Turns pointer positions into calls on UI components. A press raycasts the laid-out tree and
 * remembers, per pointer id, the nearest handlers that want a press and a drag. Moves and the
 * release then go to those remembered handlers, wherever the pointer is by then. A press ends as a
 * click or a drag, not both.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiTree.h"

namespace qf {
namespace {

enum class Want { Press, Drag, Scroll };

// Climbs from the hit object to the root and returns the first enabled component that wants the
// input, so a press on a button's label reaches the button.
Component* FindHandler(GameObject* from, Want want) {
  for (GameObject* g = from; g; g = g->Parent()) {
    for (auto& c : g->Components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h || !c->IsActiveAndEnabled()) continue;
      const bool ok = want == Want::Press  ? h->WantsPress()
                      : want == Want::Drag ? h->WantsDrag()
                                           : h->WantsScroll();
      if (ok) return c.get();
    }
  }
  return nullptr;
}

// Checked again before each callback, since a handler may have been disabled or destroyed since
// the press.
PointerHandler* AsHandler(const Ref<Component>& r) {
  Component* c = r.Get();
  return c && c->IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

bool IsWithin(GameObject* hit, Component* handler) {
  for (GameObject* g = hit; g; g = g->Parent())
    if (handler && g == handler->gameObject()) return true;
  return false;
}

}  // namespace

std::map<int, EventSystem::Pointer>& EventSystem::Pointers() {
  static std::map<int, Pointer> pointers;
  return pointers;
}

Component* EventSystem::PressTargetAt(Vector2 position) {
  UiTree::LayoutAll();
  return FindHandler(UiTree::Raycast(position), Want::Press);
}

Component* EventSystem::DragTargetAt(Vector2 position) {
  UiTree::LayoutAll();
  return FindHandler(UiTree::Raycast(position), Want::Drag);
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
  ++pressCount;
  lastPress = position;
  UiTree::LayoutAll();
  // A second press with an id that is still down first finishes the earlier one, including its
  // possible click.
  if (Pointers().contains(pointerId)) PointerUp(pointerId, position);
  GameObject* hit = UiTree::Raycast(position);
  Pointer p;
  p.data.pointerId = pointerId;
  p.data.position = p.data.pressPosition = position;
  p.press = FindHandler(hit, Want::Press);
  p.drag = FindHandler(hit, Want::Drag);
  Pointer& stored = Pointers()[pointerId] = p;
  if (PointerHandler* h = AsHandler(stored.press)) h->OnPointerDown(stored.data);
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  Pointer& p = it->second;
  p.data.delta = position - p.data.position;
  p.data.position = position;
  if (!p.data.dragging) {
    // Measured from the press point, not the last position: after a press at (100, 100), a move to
    // (107, 100) does nothing and one to (112, 100) starts the drag. With no drag handler, the
    // press stays a press at any distance.
    if ((position - p.data.pressPosition).Magnitude() < kDragThreshold || !p.drag) return;
    p.data.dragging = true;
    // When another component takes over the drag, the pressed one gets a canceled release and is
    // forgotten, so it cannot be clicked later. The flag is cleared again before the drag handler
    // sees the data.
    if (p.press.Get() != p.drag.Get()) {
      if (PointerHandler* h = AsHandler(p.press)) {
        p.data.canceled = true;
        h->OnPointerUp(p.data);
        p.data.canceled = false;
      }
      p.press.Reset();
    }
    if (PointerHandler* h = AsHandler(p.drag)) h->OnBeginDrag(p.data);
  }
  if (PointerHandler* h = AsHandler(p.drag)) h->OnDrag(p.data);
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  if (it->second.data.position != position) PointerMove(pointerId, position);
  // The move may have run handlers that changed the map, so the old iterator cannot be trusted.
  it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  // Copied and erased before the callbacks, so handlers already see this pointer as released and
  // may press it anew.
  Pointer p = it->second;
  Pointers().erase(it);
  p.data.delta = {};
  if (p.data.dragging) {
    if (PointerHandler* h = AsHandler(p.drag)) h->OnEndDrag(p.data);
  }
  if (PointerHandler* h = AsHandler(p.press)) {
    h->OnPointerUp(p.data);
    UiTree::LayoutAll();
    // A click needs a release over the pressed object or its descendants. Layout, raycast and
    // handler check are repeated because OnPointerUp may have moved, disabled or destroyed things.
    if (!p.data.dragging && IsWithin(UiTree::Raycast(position), p.press.Get())) {
      if (PointerHandler* again = AsHandler(p.press)) again->OnPointerClick(p.data);
    }
  }
}

void EventSystem::Click(Vector2 position) {
  constexpr int kTapPointer = 1000;
  PointerDown(kTapPointer, position);
  PointerUp(kTapPointer, position);
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
  UiTree::LayoutAll();
  if (Component* c = FindHandler(UiTree::Raycast(position), Want::Scroll))
    if (auto* h = dynamic_cast<PointerHandler*>(c)) h->OnScroll(delta);
}

void EventSystem::CancelAll() {
  // The map is emptied before any callback, so a press started by a handler is kept rather than
  // lost or canceled.
  auto pointers = std::move(Pointers());
  Pointers().clear();
  for (auto& [id, p] : pointers) {
    p.data.canceled = true;
    if (p.data.dragging)
      if (PointerHandler* h = AsHandler(p.drag)) h->OnEndDrag(p.data);
    if (PointerHandler* h = AsHandler(p.press)) h->OnPointerUp(p.data);
  }
}

bool EventSystem::AnyPointerDown() { return !Pointers().empty(); }

}  // namespace qf
