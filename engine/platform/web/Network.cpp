// The network in a browser: the page reports a change itself (its online and offline events,
// WebPage.cpp), so there are no interfaces to look at; reachability is the page's navigator.onLine.
#include <emscripten/emscripten.h>

#include "engine/platform/Network.h"

namespace qf {

// The formatter would split the JavaScript's === and !== apart.
// clang-format off
bool InternetReachable() {
  return EM_ASM_INT({ return typeof navigator === "undefined" || navigator.onLine !== false; }) != 0;
}
// clang-format on

Event<>& OnNetworkChange() {
  static Event<> event;
  return event;
}

void ReportNetworkChange() { OnNetworkChange().Raise(); }

void WatchNetwork() {}

}  // namespace qf
