#include "engine/platform/Network.h"

namespace qf {

bool InternetReachable() { return true; }

}  // namespace qf
