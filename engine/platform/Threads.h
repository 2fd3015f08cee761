#pragma once

namespace qf {

// How much parallel work the platform offers. A browser build runs on the page's one thread (no
// cross-origin isolation is asked of the page), so there work meant for a worker runs on the main
// thread instead.
//
// Worker threads worth starting beside the main one for a parallel job: the machine's CPUs
// (std::thread::hardware_concurrency) less one, 1 when it cannot tell, 0 where there is no
// threading at all.
unsigned SpareThreads();
// std::thread can be started at all.
bool ThreadsAvailable();

}  // namespace qf
