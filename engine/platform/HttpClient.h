#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/AsyncOperation.h"

namespace qf {

// Limits of one GET. Both time-outs are always applied; a request can never hang.
struct HttpOptions {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  int maxRedirects = 5;
};

// Outcome of one GET, describing the final response after redirects.
struct HttpResponse {
  // The transfer finished without a connection, TLS, redirect-limit or time-out error.
  bool completed = false;
  bool timedOut = false;
  // Transport error text when !completed; empty otherwise.
  std::string error;
  // HTTP status of the final response; 0 when none arrived.
  long status = 0;
  // Headers of the final response in arrival order (interim and redirect responses excluded).
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of that name, compared without regard to letter case.
  std::optional<std::string> Header(std::string_view name) const;
  // Completed with a final status below 400.
  bool Succeeded() const { return completed && status > 0 && status < 400; }
};

// One GET in flight; await it from a routine with `co_await qf::Await(request)`. Owned through
// shared_ptr by whoever waits on it; the worker keeps no reference, so dropping every handle
// simply discards the result when it arrives. Main thread only: it completes only inside
// HttpClient::DispatchCompleted(), never on the worker.
class HttpRequest : public AsyncOperation {
 public:
  const std::string& Url() const { return url; }
  // Valid once IsDone().
  const HttpResponse& Response() const { return response; }

 private:
  friend class HttpTransport;
  std::string url;
  HttpResponse response;
};

// Where GETs go. The app's is the libcurl client (HttpClient::Shared()); a test hands its own
// to the code under test to answer on simulated time without a network.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Starts a GET and returns at once. Main thread. The request completes on the main thread,
  // on a later frame or (a test's transport) already before this returns.
  virtual std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options) = 0;

 protected:
  static std::shared_ptr<HttpRequest> NewRequest(std::string url);
  // Gives the request its response and completes it. Main thread; once per request.
  static void Finish(HttpRequest& request, HttpResponse response);
};

// HTTP GET through libcurl on one worker thread (multi interface). The request sends no
// cookies, credentials or device data: only a fixed User-Agent. TLS peer and host are always
// verified; redirects are followed up to HttpOptions::maxRedirects (http and https only).
class HttpClient : public HttpTransport {
 public:
  HttpClient();
  // Aborts what is still in flight and joins the worker; pending requests never complete.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The process-wide client, created on first use.
  static HttpClient& Shared();

  // Starts a GET and returns at once. Main thread. While an Engine runs, finished requests are
  // dispatched at the start of each of its frames, before any routine resumes.
  std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {}) override;

  // Hands the finished requests to their waiters: completes their operations. Main thread.
  // Without an Engine (tests, tools) call it yourself. Returns how many finished.
  int DispatchCompleted();

  // Requests started and not yet dispatched.
  int Pending() const;
  // Requests whose answer the worker holds, waiting for DispatchCompleted. Any thread.
  int Ready() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace qf
