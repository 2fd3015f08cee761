#pragma once

namespace qf {

// Whether the device reports a network it could reach the internet through. A desktop always
// reports one (it cannot tell without asking); a phone build answers from the platform's
// reachability. A true answer promises nothing: requests may still fail.
bool InternetReachable();

}  // namespace qf
