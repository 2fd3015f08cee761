#pragma once

#include "engine/core/Event.h"

namespace qf {

// Whether the device reports a network it could reach the internet through. A desktop always
// reports one (it cannot tell without asking); a phone build answers from the platform's
// reachability. A true answer promises nothing: requests may still fail.
bool InternetReachable();

// Raised on the main thread when the device's network changes: one comes up or goes away, or the
// device moves to another. Code that gave up on the network for a while listens to try again.
Event<>& OnNetworkChange();

// The platform's report of a change (a phone's reachability callback, once handed to the main
// thread; the desktop's own look at its interfaces). Raises OnNetworkChange. Main thread.
void ReportNetworkChange();

// The desktop's look at its interfaces: at most once every 2 s of wall time it compares the
// addresses of the interfaces that are up (loopback aside) with the last look and reports a
// change. The first look only takes note. The engine calls it once per frame.
void WatchNetwork();

}  // namespace qf
