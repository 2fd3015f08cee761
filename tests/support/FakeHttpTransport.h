#pragma once
// An HTTP transport for tests that run on the engine's simulated clock: no socket, no thread.
// Every GET is recorded with the real time since start-up at which it was sent and answered at
// the start of the next frame (as the app's client hands over its answers), or later when held.
// A silent site never answers: its GET ends as a time-out at the first frame after its total
// time-out has passed on the simulated real-time clock.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"

namespace qftest {

class FakeHttpTransport : public qf::HttpTransport {
 public:
  struct Sent {
    std::string url;
    double at = 0.0;  // Time::RealtimeSinceStartup() when sent
    qf::HttpOptions options;
  };

  // Hooks into the running engine's frames; create it after the engine, destroy it before.
  FakeHttpTransport() {
    if (qf::Engine* e = qf::Engine::Get()) frameHook = e->beginFrame.Subscribe([this] { Tick(); });
  }

  // The answer to a GET of `url`; by default the connection is refused.
  std::function<qf::HttpResponse(const std::string& url)> answer = [](const std::string&) {
    return Refused();
  };
  // While true, requests wait for Release() instead of the next frame.
  bool hold = false;
  // Sites that never answer; their GETs time out (see above) and Release() leaves them waiting.
  std::set<std::string> silent;

  std::shared_ptr<qf::HttpRequest> Get(std::string url, qf::HttpOptions options) override {
    const double now = qf::Time::RealtimeSinceStartup();
    sent.push_back({url, now, options});
    std::shared_ptr<qf::HttpRequest> request = NewRequest(std::move(url));
    if (silent.count(request->Url())) {
      const double timeout = std::chrono::duration<double>(options.totalTimeout).count();
      hanging.push_back({request, now + timeout});
      return request;
    }
    waiting.push_back(request);
    maxInFlight = std::max(maxInFlight, InFlight());
    return request;
  }

  // Answers every waiting request now.
  void Release() {
    std::vector<std::shared_ptr<qf::HttpRequest>> now;
    now.swap(waiting);
    for (auto& r : now) Finish(*r, answer(r->Url()));
  }

  int InFlight() const { return static_cast<int>(waiting.size() + hanging.size()); }
  int Count() const { return static_cast<int>(sent.size()); }

  static qf::HttpResponse Refused() {
    qf::HttpResponse r;
    r.error = "Connection refused";
    return r;
  }
  static qf::HttpResponse Dated(std::string header) {
    qf::HttpResponse r;
    r.completed = true;
    r.status = 200;
    r.headers.emplace_back("Date", std::move(header));
    return r;
  }

  std::vector<Sent> sent;
  int maxInFlight = 0;

 private:
  void Tick() {
    const double now = qf::Time::RealtimeSinceStartup();
    for (auto it = hanging.begin(); it != hanging.end();) {
      if (now < it->deadline) {
        ++it;
        continue;
      }
      std::shared_ptr<qf::HttpRequest> request = std::move(it->request);
      it = hanging.erase(it);
      qf::HttpResponse r;
      r.timedOut = true;
      r.error = "Operation timed out";
      Finish(*request, std::move(r));
    }
    if (!hold) Release();
  }
  struct Hanging {
    std::shared_ptr<qf::HttpRequest> request;
    double deadline = 0.0;
  };
  std::vector<std::shared_ptr<qf::HttpRequest>> waiting;
  std::vector<Hanging> hanging;
  qf::Event<>::Subscription frameHook;
};

}  // namespace qftest
