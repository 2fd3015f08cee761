#pragma once

// A stand-in for the network behind qf::HttpClient: each site answers at once with a canned
// response, or stays silent until its GET's total time-out has passed on a clock the test drives
// (the engine's simulated real time, say), when it ends as a time-out. Main thread only.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace qftest {

class FakeHttpTransport : public qf::HttpTransport {
 public:
  // `clock`: seconds on the test's clock; read when a GET starts and on every Advance.
  explicit FakeHttpTransport(std::function<double()> clock) : clock(std::move(clock)) {}

  // GETs of `url` answer at once with a 200 carrying these headers.
  void Answer(const std::string& url, std::vector<std::pair<std::string, std::string>> headers) {
    qf::HttpResponse r;
    r.completed = true;
    r.status = 200;
    r.headers = std::move(headers);
    answers[url] = std::move(r);
  }

  // Ends as time-outs the silent GETs whose total time-out has passed on the clock.
  void Advance() {
    const double now = clock();
    for (auto it = silent.begin(); it != silent.end();) {
      if (now < it->deadline) {
        ++it;
        continue;
      }
      qf::HttpResponse r;
      r.timedOut = true;
      r.error = "Operation timed out";
      qf::HttpTransport::Answer answer = std::move(it->answer);
      it = silent.erase(it);
      answer(std::move(r));
    }
  }

  // Every GET started so far, in order, with the clock's reading at its start.
  struct Started {
    std::string url;
    qf::HttpOptions options;
    double at = 0;
  };
  const std::vector<Started>& StartedGets() const { return started; }
  // Silent GETs still waiting for their time-out.
  int Waiting() const { return static_cast<int>(silent.size()); }

  void Start(const std::string& url, const qf::HttpOptions& options,
             qf::HttpTransport::Answer answer) override {
    const double now = clock();
    started.push_back({url, options, now});
    if (auto it = answers.find(url); it != answers.end()) {
      answer(it->second);
      return;
    }
    const double timeout = std::chrono::duration<double>(options.totalTimeout).count();
    silent.push_back({now + timeout, std::move(answer)});
  }

 private:
  struct Silent {
    double deadline;
    qf::HttpTransport::Answer answer;
  };
  std::function<double()> clock;
  std::map<std::string, qf::HttpResponse> answers;
  std::vector<Silent> silent;
  std::vector<Started> started;
};

// Routes a client's GETs through `transport` for the scope's lifetime.
class ScopedHttpTransport {
 public:
  ScopedHttpTransport(qf::HttpClient& client, qf::HttpTransport& transport) : client(client) {
    client.SetTransport(&transport);
  }
  ~ScopedHttpTransport() { client.SetTransport(nullptr); }
  ScopedHttpTransport(const ScopedHttpTransport&) = delete;
  ScopedHttpTransport& operator=(const ScopedHttpTransport&) = delete;

 private:
  qf::HttpClient& client;
};

}  // namespace qftest
