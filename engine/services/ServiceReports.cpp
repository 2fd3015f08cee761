#include "engine/services/ServiceReports.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Threads.h"

namespace qf {

struct ServiceReports::Impl {
  struct Entry {
    double due = 0.0;
    uint64_t seq = 0;
    bool workDone = true;  // guarded by mutex
    const void* owner = nullptr;
    Report report;  // set by the worker when it finishes (guarded by mutex)
  };
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::shared_ptr<Entry>> entries;
  std::deque<std::pair<std::shared_ptr<Entry>, std::function<Report()>>> jobs;
  uint64_t nextSeq = 1;
  bool stopping = false;
  bool settling = false;  // main thread only
  std::thread worker;
  Engine* hooked = nullptr;
  Event<>::Subscription frameHook;

  // Without threads: the queued work, on the calling thread.
  void RunQueuedHere() {
    std::unique_lock lock(mutex);
    while (!jobs.empty()) {
      auto [entry, work] = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      Report report;
      try {
        report = work();
      } catch (const std::exception& e) {
        Log::Error(std::string("A platform service failed: ") + e.what());
      }
      lock.lock();
      entry->report = std::move(report);
      entry->workDone = true;
    }
  }

  void WorkerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      auto [entry, work] = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      Report report;
      try {
        report = work();
      } catch (const std::exception& e) {
        Log::Error(std::string("A platform service failed on its worker: ") + e.what());
      }
      lock.lock();
      entry->report = std::move(report);
      entry->workDone = true;
      changed.notify_all();
    }
  }
};

// The worker starts with the first work handed to it: a process that never asks for any (a test
// that forks, the balance report's parent) stays on one thread, so a fork there cannot copy a lock
// another thread holds into the child.
ServiceReports::ServiceReports() : impl(std::make_unique<Impl>()) {}

ServiceReports::~ServiceReports() {
  {
    std::lock_guard lock(impl->mutex);
    impl->stopping = true;
  }
  impl->changed.notify_all();
  if (impl->worker.joinable()) impl->worker.join();
}

ServiceReports& ServiceReports::Shared() {
  static ServiceReports reports;
  return reports;
}

void ServiceReports::Attach(Engine& engine) {
  if (&engine == impl->hooked && impl->frameHook.Active()) return;
  Clear();
  impl->frameHook = engine.beginFrame.Subscribe([this] { Dispatch(Time::RealtimeSinceStartup()); });
  impl->hooked = &engine;
}

void ServiceReports::Post(double due, Report report) {
  auto entry = std::make_shared<Impl::Entry>();
  entry->due = due;
  entry->report = std::move(report);
  std::lock_guard lock(impl->mutex);
  entry->seq = impl->nextSeq++;
  impl->entries.push_back(std::move(entry));
}

void ServiceReports::Run(double due, std::function<Report()> work, const void* owner) {
  if (Engine* e = Engine::Get()) Attach(*e);
  auto entry = std::make_shared<Impl::Entry>();
  entry->due = due;
  entry->workDone = false;
  entry->owner = owner;
  {
    std::lock_guard lock(impl->mutex);
    entry->seq = impl->nextSeq++;
    impl->entries.push_back(entry);
    impl->jobs.emplace_back(entry, std::move(work));
    if (ThreadsAvailable() && !impl->worker.joinable())
      impl->worker = std::thread([this] { impl->WorkerLoop(); });
  }
  if (!ThreadsAvailable()) {
    // No worker runs beside the frames: the work is done here; its report still waits for its
    // time.
    impl->RunQueuedHere();
    return;
  }
  impl->changed.notify_all();
}

int ServiceReports::Dispatch(double now) {
  int ran = 0;
  for (;;) {
    std::shared_ptr<Impl::Entry> next;
    {
      std::unique_lock lock(impl->mutex);
      for (auto& e : impl->entries)
        if (e->due <= now &&
            (!next || e->due < next->due || (e->due == next->due && e->seq < next->seq)))
          next = e;
      if (!next) return ran;
      // The handshake: a due report waits for its work, however busy the machine is.
      impl->changed.wait(lock, [&] { return next->workDone; });
      std::erase(impl->entries, next);
    }
    if (next->report) next->report();
    ++ran;
  }
}

void ServiceReports::Settle(const void* owner) {
  if (impl->settling || !owner) return;
  impl->settling = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{impl->settling};
  for (;;) {
    std::shared_ptr<Impl::Entry> next;
    {
      std::unique_lock lock(impl->mutex);
      for (auto& e : impl->entries)
        if (e->owner == owner &&
            (!next || e->due < next->due || (e->due == next->due && e->seq < next->seq)))
          next = e;
      if (!next) break;
      impl->changed.wait(lock, [&] { return next->workDone; });
      std::erase(impl->entries, next);
    }
    if (next->report) next->report();
  }
}

int ServiceReports::Pending() const {
  std::lock_guard lock(impl->mutex);
  return static_cast<int>(impl->entries.size());
}

void ServiceReports::Clear() {
  std::lock_guard lock(impl->mutex);
  impl->entries.clear();
}

}  // namespace qf
