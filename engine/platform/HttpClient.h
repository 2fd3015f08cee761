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

// Limits of one request. Both time-outs are always applied; a request can never hang.
struct HttpOptions {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  int maxRedirects = 5;
  // The most of the answer's body that is kept (HttpResponse::body); a longer body ends the
  // transfer as not completed. 0: the body is read and dropped.
  size_t maxBodyBytes = 0;
};

// One request to send: GET, POST or PUT with its own headers and body. A header whose name or
// value holds a line break is refused (the request fails without being sent).
struct HttpMessage {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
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
  // The final response's body, when HttpOptions::maxBodyBytes asked for it.
  std::string body;

  // The first header of that name, compared without regard to letter case.
  std::optional<std::string> Header(std::string_view name) const;
  // Completed with a final status below 400.
  bool Succeeded() const { return completed && status > 0 && status < 400; }
};

// One request in flight; await it from a routine with `co_await qf::Await(request)`. Owned through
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

// Where requests go. The app's is the libcurl client (HttpClient::Shared()); a test hands its
// own to the code under test to answer on simulated time without a network.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Starts a GET and returns at once. Main thread. The request completes on the main thread,
  // on a later frame or (a test's transport) already before this returns.
  virtual std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options) = 0;
  // Starts any request, as Get does. A transport that only sends GETs sends a plain GET of the
  // message's URL through Get and fails every other request at once.
  virtual std::shared_ptr<HttpRequest> Send(HttpMessage message, HttpOptions options);
  // Main thread, where the app may end next (quitting, going to the background): blocks until
  // `request` has completed, within its own time-outs. A transport that cannot wait returns at
  // once; the caller then sees the request still not done.
  virtual void Wait(HttpRequest& request);

 protected:
  static std::shared_ptr<HttpRequest> NewRequest(std::string url);
  // Gives the request its response and completes it. Main thread; once per request.
  static void Finish(HttpRequest& request, HttpResponse response);
  // Why `message` is not sent (a method other than GET, POST or PUT; a header name that is empty
  // or a name or value holding a line break), or nothing when it may be.
  static std::optional<std::string> Refusal(const HttpMessage& message);
};

// HTTP through libcurl on one worker thread (multi interface). A request sends no cookies or
// device data: only a fixed User-Agent and the message's own headers. TLS peer and host are
// always verified; redirects are followed up to HttpOptions::maxRedirects (http and https only).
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
  std::shared_ptr<HttpRequest> Send(HttpMessage message, HttpOptions options = {}) override;
  void Wait(HttpRequest& request) override;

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
