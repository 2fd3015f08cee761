/*
 * Sizes parallel work by CPU count; one CPU yields 0 spare threads.
 */
#include "engine/platform/Threads.h"

#include <thread>

namespace qf {

unsigned SpareThreads() {
  const unsigned hw = std::thread::hardware_concurrency();
  return hw == 0 ? 1u : hw - 1;
}

bool ThreadsAvailable() { return true; }

}  // namespace qf
