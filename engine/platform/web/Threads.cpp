/*
 * Answers for a build without threads: no spare workers, none startable.
 */
#include "engine/platform/Threads.h"

namespace qf {

unsigned SpareThreads() { return 0; }

bool ThreadsAvailable() { return false; }

}  // namespace qf
