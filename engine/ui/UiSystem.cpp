/*
 * Ties the UI to the engine's loop, the display and SDL input. EnsureHooked subscribes to the late
 * update, which lays the canvases out and then checks the display hooks again, so a replaced
 * display is picked up there. The draw hook renders the UI and then ages the text textures, while
 * the input hook turns mouse, touch, wheel and focus events into calls on EventSystem in canvas
 * units. The helpers at the end find, read and tap elements.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/render/detail/DisplaySdl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/detail/TextTextureCache.h"
#include "engine/ui/detail/UiRenderer.h"

namespace qf {
namespace {

// `display` is only compared with the current one, never dereferenced, so it may outlast the
// object it points to.
struct Hooks {
  Event<>::Subscription layout;
  Event<>::Subscription draw;
  Event<const SDL_Event&>::Subscription input;
  Display* display = nullptr;
};

void HandleSdlEvent(const SDL_Event& e);

Hooks& H() {
  static Hooks h;
  return h;
}

// Runs in each late update and returns early while nothing changed. The pointer alone would not
// do, since a new Display may sit at the old one's address; the subscription must be live too.
void HookDisplay() {
  Hooks& h = H();
  Display* d = Display::Main();
  if (h.draw.Active() && h.display == d) return;
  if (!h.draw.Active())
    TextTextureCache::Main().Forget();  // the old renderer took its textures along
  // Reset only after the test above, which has to see whether the old subscription was still live.
  h.draw.Reset();
  h.input.Reset();
  h.display = d;
  if (!d) return;
  h.draw = d->onDrawUi.Subscribe([d] {
    if (Display* disp = Display::Main()) {
      UiRenderer::Draw(DisplayAccess::Renderer(*d), *disp);
      // After the drawing, so that textures used in this frame are touched before unused ones are
      // evicted.
      TextTextureCache::Main().EndFrame();
    }
  });
  h.input = DisplayAccess::SdlEvents(*d).Subscribe([](const SDL_Event& e) { HandleSdlEvent(e); });
}

}  // namespace

// May be called repeatedly: a live layout hook is kept, and pointers are cancelled only when a new
// one is made. Without an Engine the layout stays unhooked until a later call.
void UiSystem::EnsureHooked() {
  Hooks& h = H();
  if (!h.layout.Active()) {
    if (Engine* e = Engine::Get()) {
      EventSystem::CancelAll();
      h.layout = e->lateUpdate.Subscribe([] {
        UiTree::LayoutAll();
        HookDisplay();
      });
    }
  }
  HookDisplay();
}

// Inverts the y axis as well as scaling. With a viewport at (100, 0) of height 1080 and scale 2,
// pixel (300, 80) becomes (100, 500). A scale of zero or less gives the origin instead of a
// division by zero.
Vector2 UiSystem::OutputToCanvas(Vector2 pixel, const Display& display) {
  const PixelRect vp = display.UiViewport();
  const float s = display.UiScale();
  if (s <= 0.f) return {};
  return {(pixel.x - vp.x) / s, (vp.y + vp.h - pixel.y) / s};
}

// Uses the renderer's own mapping, so the result matches where elements are drawn.
Vector2 UiSystem::CanvasToOutput(Vector2 canvas, const Display& display) {
  const SDL_FPoint p = UiRenderer::ToOutput(canvas, display.UiViewport(), display.UiScale());
  return {p.x, p.y};
}

namespace {

// The mouse is pointer 0 and fingers start at 1, so the two never share a pointer. Mouse events
// that SDL makes from touches are ignored, or a tap would count twice.
void HandleSdlEvent(const SDL_Event& e) {
  Display* d = Display::Main();
  if (!d) return;
  // Window coordinates → output pixels (they differ on high-density screens).
  auto fromWindow = [d](float x, float y) {
    // Starting from the output size leaves the factor at 1 when there is no window. An 800 wide
    // window on a 1600 wide output gives 2, so x 100 becomes 200.
    int ww = d->OutputWidth(), wh = d->OutputHeight();
    if (SDL_Window* w = DisplayAccess::Window(*d)) SDL_GetWindowSize(w, &ww, &wh);
    const float kx = ww > 0 ? d->OutputWidth() / static_cast<float>(ww) : 1.f;
    const float ky = wh > 0 ? d->OutputHeight() / static_cast<float>(wh) : 1.f;
    return UiSystem::OutputToCanvas({x * kx, y * ky}, *d);
  };
  // SDL gives finger positions as fractions of the window, so the output size alone is enough.
  auto fromTouch = [d](float nx, float ny) {
    return UiSystem::OutputToCanvas({nx * d->OutputWidth(), ny * d->OutputHeight()}, *d);
  };
  constexpr int kMouse = 0;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        EventSystem::PointerDown(
            kMouse, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        EventSystem::PointerMove(
            kMouse, fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        EventSystem::PointerUp(
            kMouse, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // The position is read from the mouse state, in window coordinates like the button events.
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      // One wheel step is 80 canvas units with the sign turned: preciseY 1 gives -80.
      EventSystem::Scroll(fromWindow(static_cast<float>(mx), static_cast<float>(my)),
                          {-e.wheel.preciseX * 80.f, -e.wheel.preciseY * 80.f});
      break;
    }
    case SDL_FINGERDOWN:
      // The low 16 bits of the finger id plus one: id 0x10002 becomes pointer 3.
      EventSystem::PointerDown(1 + static_cast<int>(e.tfinger.fingerId & 0xffff),
                               fromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      EventSystem::PointerMove(1 + static_cast<int>(e.tfinger.fingerId & 0xffff),
                               fromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      EventSystem::PointerUp(1 + static_cast<int>(e.tfinger.fingerId & 0xffff),
                             fromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_WINDOWEVENT:
      // The release may never arrive once focus is gone, so presses in progress end here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) EventSystem::CancelAll();
      break;
    default:
      break;
  }
}

}  // namespace

namespace ui {

// Layout comes first because IsVisible reads rectangles. Returning false skips only the children,
// not the siblings still to come, so the check of `found` is what keeps the first match.
GameObject* FindVisible(const std::string& name) {
  UiTree::LayoutAll();
  GameObject* found = nullptr;
  UiTree::Walk([&](GameObject& go, const UiNodeState&) {
    if (found) return false;
    if (go.name == name && UiTree::IsVisible(go)) found = &go;
    return !found;
  });
  return found;
}

// Needs no layout, as only names and active states are looked at.
GameObject* FindActive(const std::string& name) {
  GameObject* found = nullptr;
  UiTree::Walk([&](GameObject& go, const UiNodeState&) {
    if (found) return false;
    if (go.name == name) found = &go;
    return !found;
  });
  return found;
}

// The element's own Text wins even when its string is empty.
std::string TextOf(const GameObject& element) {
  if (auto* t = element.GetComponent<Text>()) return t->GetText();
  if (auto* t = element.GetComponentInChildren<Text>()) return t->GetText();
  return "";
}

// The middle of two opposite corners stays the centre under rotation: (0, 0) and (200, 100) give
// (100, 50). True means that the click was sent, not that something took it.
bool Tap(const GameObject& element) {
  UiTree::LayoutAll();
  auto* rt = element.GetComponent<RectTransform>();
  if (!rt) return false;
  Vector2 c[4];
  rt->GetWorldCorners(c);
  EventSystem::Click((c[0] + c[2]) * 0.5f);
  return true;
}

}  // namespace ui
}  // namespace qf
