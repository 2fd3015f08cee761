// The preference store's writer in a browser: there is no thread beside the page's, so a timer
// on the page's event loop does the writer's work between frames, with the same delay and the
// same growing pause after a failed write. The page copies the data folder to IndexedDB after
// each write (shell.js).
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "engine/platform/PreferenceStore.h"

namespace qf {
namespace {

struct WebWriter {
  long interval = 0;
  double dirtySince = -1;  // ms on the page's clock when the oldest unwritten change was seen
  double retryAt = 0;
  double backOff = 1000;
  std::function<void()> tick;
};

std::map<const PreferenceStore*, std::unique_ptr<WebWriter>>& Writers() {
  static std::map<const PreferenceStore*, std::unique_ptr<WebWriter>> writers;
  return writers;
}

void Tick(void* writer) { static_cast<WebWriter*>(writer)->tick(); }

constexpr double kTickMs = 50;

}  // namespace

void PreferenceStore::StartWriter() {
  auto writer = std::make_unique<WebWriter>();
  WebWriter* w = writer.get();
  w->tick = [this, w] {
    if (!Dirty()) {
      w->dirtySince = -1;
      return;
    }
    const double now = emscripten_get_now();
    if (w->dirtySince < 0) w->dirtySince = now;
    if (now - w->dirtySince < double(writeDelay.count()) || now < w->retryAt) return;
    if (WriteNow(true)) {
      w->dirtySince = -1;
      w->retryAt = 0;
      w->backOff = 1000;
    } else {
      w->retryAt = now + w->backOff;
      w->backOff = std::min(w->backOff * 2, 30000.0);
    }
  };
  w->interval = emscripten_set_interval(Tick, kTickMs, w);
  Writers()[this] = std::move(writer);
}

void PreferenceStore::StopWriter() {
  auto it = Writers().find(this);
  if (it == Writers().end()) return;
  emscripten_clear_interval(it->second->interval);
  Writers().erase(it);
  WriteNow(true);
}

}  // namespace qf
