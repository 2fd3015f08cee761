#pragma once
#include <functional>
#include <memory>

namespace qf {

class Engine;

// How the reports of platform services reach the game: a provider may answer on any thread, but
// every report runs on the main thread, at the start of a frame (in the engine's beginFrame,
// before any component's Start, Update or routine of that frame), in the order of their due
// times (ties in the order they were posted).
//
// Due times are on the engine's real-time clock (Time::RealtimeSinceStartup, the simulated one
// in headless runs), so a local provider's latency is the same on a busy machine: when a due
// report's work is still running on the worker thread, the main thread waits for it to finish
// (a handshake, never a timed window) before it runs the report.
class ServiceReports {
 public:
  using Report = std::function<void()>;

  ServiceReports();
  ~ServiceReports();
  ServiceReports(const ServiceReports&) = delete;
  ServiceReports& operator=(const ServiceReports&) = delete;

  // The process-wide queue; it hooks itself to the running engine's frames.
  static ServiceReports& Shared();

  // Any thread: runs `report` on the main thread once the real-time clock reaches `due`.
  void Post(double due, Report report);
  // Main thread: runs `work` on the services' worker thread (one at a time, in the order given)
  // and the report it returns (may be empty) on the main thread once the clock reaches `due`.
  // `owner` tags the report for Settle.
  void Run(double due, std::function<Report()> work, const void* owner = nullptr);

  // Main thread: runs the reports due at `now`. The engine calls it every frame; tests without
  // an engine call it themselves. Returns how many ran.
  int Dispatch(double now);
  // Main thread, when the app quits or goes to the background, where nothing may run after:
  // runs the reports of `owner` now, whatever their due time, waiting for their work (the same
  // handshake), in due order, and those they start in turn, until `owner` has none left. Other
  // reports keep their due time. A call made from a report it runs returns at once.
  void Settle(const void* owner);
  // Reports posted and not yet run.
  int Pending() const;
  // Drops every pending report (their work still finishes on the worker, unreported).
  void Clear();
  // Delivers reports at the start of each of `engine`'s frames; a different engine from the
  // last one drops what the last one left pending. Called by Post and Run on the main thread.
  void Attach(Engine& engine);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace qf
