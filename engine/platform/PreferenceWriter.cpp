#include <pthread.h>
#include <signal.h>

#include "engine/platform/PreferenceStore.h"

namespace qf {

void PreferenceStore::StartWriter() {
  // The writer never takes the quit signals: they belong to the main loop.
  sigset_t quitSignals, previous;
  sigemptyset(&quitSignals);
  sigaddset(&quitSignals, SIGINT);
  sigaddset(&quitSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &quitSignals, &previous);
  writer = std::thread([this] { WriterLoop(); });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void PreferenceStore::StopWriter() {
  if (!writer.joinable()) return;
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  writer.join();
  WriteNow(true);
}

}  // namespace qf
