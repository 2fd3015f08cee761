/*
 * Detects network changes by comparing snapshots of the machine's interface addresses and raises
 * an event when two differ. WatchNetwork takes the snapshots and keeps the last one in a single
 * static Watch, with no locking, so it belongs on one thread.
 */
#include "engine/platform/Network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qf {

namespace {

// "name family address" of every interface that is up and running, loopback aside, sorted;
// nothing when the interfaces cannot be read.
std::optional<std::vector<std::string>> InterfaceAddresses() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::vector<std::string> out;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // getifaddrs may list an interface without an address, and the family is read through that
    // pointer below.
    if (!i->ifa_addr || !i->ifa_name) continue;
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING) || (i->ifa_flags & IFF_LOOPBACK))
      continue;
    char text[INET6_ADDRSTRLEN] = {};
    const int family = i->ifa_addr->sa_family;
    if (family == AF_INET)
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text);
    else if (family == AF_INET6)
      inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(i->ifa_addr)->sin6_addr, text,
                sizeof text);
    else
      continue;
    out.push_back(std::string(i->ifa_name) + " " + std::to_string(family) + " " + text);
  }
  freeifaddrs(list);
  // Sorted so that the same addresses listed in another order do not count as a change.
  std::sort(out.begin(), out.end());
  return out;
}

struct Watch {
  bool looked = false;
  std::vector<std::string> last;
  std::chrono::steady_clock::time_point next{};
};

Watch& TheWatch() {
  static Watch w;
  return w;
}

}  // namespace

bool InternetReachable() { return true; }

Event<>& OnNetworkChange() {
  static Event<> event;
  return event;
}

void ReportNetworkChange() { OnNetworkChange().Raise(); }

void WatchNetwork() {
  Watch& w = TheWatch();
  const auto now = std::chrono::steady_clock::now();
  if (w.looked && now < w.next) return;
  // Set before the look, so a failed one also waits 2 s before the next try.
  w.next = now + std::chrono::seconds(2);
  std::optional<std::vector<std::string>> seen = InterfaceAddresses();
  // A failed look leaves the last snapshot alone; it is not taken for a lost network.
  if (!seen) return;
  const bool changed = w.looked && *seen != w.last;
  w.looked = true;
  w.last = std::move(*seen);
  if (changed) ReportNetworkChange();
}

}  // namespace qf
