#pragma once

namespace qf {

// How much parallel work the platform offers. A browser build runs on the page's one thread (no
// cross-origin isolation is asked of the page), so there work meant for a worker runs on the main
// thread instead.
//
// Worker threads the process may start beside the main one for a parallel job (0 where there is
// no threading at all); never more than the CPUs the process may run on, less one.
unsigned SpareThreads();
// std::thread can be started at all.
bool ThreadsAvailable();

}  // namespace qf
