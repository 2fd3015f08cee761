// What the page tells the game (shell.js calls these): the page hidden or shown, the device's
// tilt, the safe-area insets, a network change. All run on the page's one thread, between frames.
#include <emscripten/emscripten.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Network.h"
#include "engine/render/Display.h"
#include "engine/render/detail/DisplaySdl.h"
#include "engine/services/RemoteGameServices.h"

// The page's origin ("https://host[:port]"; empty for a page without one, such as a file), a
// new string on the heap.
// clang-format off
EM_JS(char*, qf_web_page_origin, (), {
  var origin = typeof location !== "undefined" && location.origin || "";
  if (origin === "null") origin = "";
  var n = lengthBytesUTF8(origin) + 1;
  var p = _malloc(n);
  stringToUTF8(origin, p, n);
  return p;
});
// clang-format on

namespace {

// `remote=origin` names the page's own origin: known as the module starts, before the app reads
// its options and installs the services.
const bool originKnown = [] {
  char* origin = qf_web_page_origin();
  qf::RemoteServer::SetOrigin(origin ? origin : "");
  std::free(origin);
  return true;
}();

}  // namespace

extern "C" {

// The page was hidden (1: another tab, the home screen, the tab closing) or shown again (0). The
// game hears it as a phone's trip to the background: it pauses and writes its save at once,
// before this returns (the page then copies the data folder to IndexedDB).
EMSCRIPTEN_KEEPALIVE void qf_web_visibility(int hidden) {
  qf::Engine* engine = qf::Engine::Get();
  if (!engine) return;
  if (qf::Display* display = qf::Display::Main()) {
    SDL_Event e{};
    e.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    qf::DisplayAccess::HandleEvent(*display, e);
  } else if (hidden) {
    engine->NotifyPause(true);
  } else {
    engine->NotifyPause(false);
  }
  engine->FlushPreferences();
}

// The device orientation's left-right angle in degrees (gamma, the right edge down positive),
// or valid 0 when the device gives none. The accelerometer's unit: the sine of the angle.
EMSCRIPTEN_KEEPALIVE void qf_web_tilt(double gammaDegrees, int valid) {
  if (!valid || !std::isfinite(gammaDegrees)) {
    qf::Input::SetDeviceTilt(std::nullopt);
    return;
  }
  qf::Input::SetDeviceTilt(static_cast<float>(std::sin(gammaDegrees * M_PI / 180.0)));
}

// The page's safe-area insets in output pixels (CSS pixels times the device pixel ratio).
EMSCRIPTEN_KEEPALIVE void qf_web_safe_area(int top, int bottom) {
  if (qf::Display* display = qf::Display::Main())
    display->SetSafeArea({top < 0 ? 0 : top, bottom < 0 ? 0 : bottom});
}

EMSCRIPTEN_KEEPALIVE void qf_web_network_changed() { qf::ReportNetworkChange(); }

}  // extern "C"

extern "C" {

// Where the active scene's object of that name stands (world units), for a page that drives the
// game as a test does: 1 with x and y written, 0 when no such object is active.
EMSCRIPTEN_KEEPALIVE int qf_web_object_position(const char* name, float* xy) {
  qf::GameObject* object = name ? qf::GameObject::Find(name) : nullptr;
  if (!object || !xy) return 0;
  const qf::Vector2 p = object->transform.Position();
  xy[0] = p.x;
  xy[1] = p.y;
  return 1;
}

}  // extern "C"
