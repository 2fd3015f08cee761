/*
 * Runs HTTP transfers on one worker thread and completes their requests on the main thread. Send
 * queues a job and wakes the worker, which hands it to libcurl's multi handle and puts the outcome
 * in `finished`. DispatchCompleted, called by the engine's frame hook, by Wait or by hand, then
 * completes the request. The two queues and the stop flag are shared under one mutex, while the
 * transfers themselves belong to the worker and the pending count to the main thread.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"

namespace qf {

namespace {

// The body is not needed; it is read and dropped so the connection ends normally.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

constexpr const char* UserAgent = "Quillfen";

}  // namespace

struct HttpClient::Impl {
  // libcurl keeps raw pointers into a job (its body, header list, error buffer and the job
  // itself), so jobs live on the heap and only their unique_ptr moves between containers.
  struct Job {
    ~Job() {
      // libcurl does not copy the list, so a job may be destroyed only after its easy handle has
      // been cleaned up.
      if (headerList) curl_slist_free_all(headerList);
    }
    std::weak_ptr<HttpRequest> request;
    HttpMessage message;
    HttpOptions options;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string body;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };
  // What crosses back from the worker; the weak pointer is locked only on the main thread.
  struct Finished {
    std::weak_ptr<HttpRequest> request;
    HttpResponse response;
  };

  CURLM* multi = nullptr;
  std::mutex mutex;                 // guards incoming, finished, stopping
  std::condition_variable arrived;  // a request finished, or the client stops
  std::deque<std::unique_ptr<Job>> incoming;
  std::vector<Finished> finished;
  bool stopping = false;
  // Raised in Send and lowered in DispatchCompleted, so it also counts answers that have arrived
  // but are not yet dispatched.
  int pending = 0;                  // main thread only
  Engine* hookedEngine = nullptr;   // main thread only
  Event<>::Subscription frameHook;  // on hookedEngine->beginFrame while it lives
  std::thread worker;

  void WorkerLoop();
  static void Configure(Job& job);
  static HttpResponse Collect(Job& job, CURLcode result);
  static size_t KeepBody(char* data, size_t size, size_t count, void* user);
};

size_t HttpClient::Impl::KeepBody(char* data, size_t size, size_t count, void* user) {
  Job& job = *static_cast<Job*>(user);
  const size_t n = size * count;
  // A chunk that would pass the limit is dropped whole: with a limit of 1000 and 900 bytes kept, a
  // chunk of 200 ends the transfer. Exactly 1000 bytes still pass.
  if (job.body.size() + n > job.options.maxBodyBytes) {
    job.bodyTooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  job.body.append(data, n);
  return n;
}

void HttpClient::Impl::Configure(Job& job) {
  CURL* e = job.easy;
  const auto& o = job.options;
  const HttpMessage& m = job.message;
  curl_easy_setopt(e, CURLOPT_URL, m.url.c_str());
  if (m.method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The explicit size lets the body hold zero bytes, where libcurl would otherwise measure it as
    // a C string.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m.body.size()));
    // The body is not copied by this option, so `job.message` must stay unchanged until the
    // transfer ends.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, m.body.c_str());
    // A PUT is set up as a POST with the verb replaced, which sends the body from memory without a
    // read callback.
    if (m.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.method.c_str());
  }
  // No "Expect: 100-continue" round trip before a body.
  job.headerList = curl_slist_append(job.headerList, "Expect:");
  for (const auto& [name, value] : m.headers)
    job.headerList = curl_slist_append(job.headerList, (name + ": " + value).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headerList);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, o.maxRedirects)));
  // Zero would mean "no limit" to libcurl; a request must always end.
  curl_easy_setopt(
      e, CURLOPT_CONNECTTIMEOUT_MS,
      static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, o.connectTimeout.count())));
  curl_easy_setopt(
      e, CURLOPT_TIMEOUT_MS,
      static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, o.totalTimeout.count())));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for time-outs, which would be unsuitable on a worker thread.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, UserAgent);
  if (o.maxBodyBytes > 0) {
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(&job));
  } else {
    // Without a callback libcurl would write the body to standard output.
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, DiscardBody);
  }
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&job));
}

// Reads status and headers from the easy handle, so it has to run before that handle is cleaned
// up.
HttpResponse HttpClient::Impl::Collect(Job& job, CURLcode result) {
  HttpResponse r;
  r.completed = result == CURLE_OK;
  r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
  // libcurl reports only a write error here, so the real cause replaces its text.
  if (job.bodyTooLarge) {
    r.completed = false;
    r.error = "the answer is longer than " + std::to_string(job.options.maxBodyBytes) + " bytes";
  } else if (!r.completed) {
    r.error = job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(result);
  }
  if (r.completed) r.body = std::move(job.body);
  // The status is read for failed transfers too: one cut off in the body can be incomplete and
  // still carry a 200.
  long status = 0;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  // Request index -1: the last request of the transfer, i.e. the response after redirects.
  curl_header* prev = nullptr;
  while (curl_header* h = curl_easy_nextheader(job.easy, CURLH_HEADER, -1, prev)) {
    r.headers.emplace_back(h->name ? h->name : "", h->value ? h->value : "");
    prev = h;
  }
  return r;
}

void HttpClient::Impl::WorkerLoop() {
  std::vector<std::unique_ptr<Job>> active;
  for (;;) {
    std::deque<std::unique_ptr<Job>> fresh;
    {
      std::lock_guard lock(mutex);
      // Jobs still in `incoming` at this point are never started; they are freed with the Impl.
      if (stopping) break;
      // Taking the whole queue in one swap keeps the lock short, so the main thread never waits
      // for libcurl's work.
      fresh.swap(incoming);
    }
    for (auto& job : fresh) {
      job->easy = curl_easy_init();
      if (!job->easy) {
        HttpResponse r;
        r.error = "could not create a transfer";
        {
          // A job without a handle still yields a Finished entry; otherwise `pending` would never
          // fall and Wait could block.
          std::lock_guard lock(mutex);
          finished.push_back({job->request, std::move(r)});
        }
        arrived.notify_all();
        continue;
      }
      Configure(*job);
      curl_multi_add_handle(multi, job->easy);
      active.push_back(std::move(job));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Handle and result are copied out first, because the message is no longer valid once the
      // handle is removed from the multi handle.
      CURL* easy = msg->easy_handle;
      CURLcode result = msg->data.result;
      auto it = std::find_if(active.begin(), active.end(),
                             [easy](const auto& j) { return j->easy == easy; });
      if (it == active.end()) continue;
      HttpResponse r = Collect(**it, result);
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      {
        std::lock_guard lock(mutex);
        finished.push_back({(*it)->request, std::move(r)});
      }
      arrived.notify_all();
      active.erase(it);
    }
    // Woken early by curl_multi_wakeup when a request is added or the client stops.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Transfers cut off by the stop are released without a Finished entry.
  for (auto& job : active) {
    curl_multi_remove_handle(multi, job->easy);
    curl_easy_cleanup(job->easy);
  }
}

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // The multi handle must exist before the worker starts, as its loop uses it at once.
  impl->multi = curl_multi_init();
  impl->worker = std::thread([i = impl.get()] { i->WorkerLoop(); });
}

HttpClient::~HttpClient() {
  // The hook goes first so that no frame can dispatch into a client being destroyed. The flag is
  // then set under the mutex, the wakeup cuts short a poll of up to a second, and the multi handle
  // is freed only after the join, when the worker no longer uses it.
  impl->frameHook.Reset();
  {
    std::lock_guard lock(impl->mutex);
    impl->stopping = true;
  }
  impl->arrived.notify_all();
  curl_multi_wakeup(impl->multi);
  impl->worker.join();
  curl_multi_cleanup(impl->multi);
  curl_global_cleanup();
}

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpOptions options) {
  HttpMessage message;
  message.url = std::move(url);
  return Send(std::move(message), options);
}

std::shared_ptr<HttpRequest> HttpClient::Send(HttpMessage message, HttpOptions options) {
  std::shared_ptr<HttpRequest> request = NewRequest(message.url);
  // A refused message completes its request before Send returns and never counts as pending.
  if (std::optional<std::string> why = Refusal(message)) {
    HttpResponse refused;
    refused.error = std::move(*why);
    Finish(*request, std::move(refused));
    return request;
  }
  auto job = std::make_unique<Impl::Job>();
  job->request = request;
  job->message = std::move(message);
  job->options = options;
  {
    std::lock_guard lock(impl->mutex);
    impl->incoming.push_back(std::move(job));
  }
  ++impl->pending;
  // Waking after the push makes sure the worker finds the job on its next pass.
  curl_multi_wakeup(impl->multi);
  // The subscription reads inactive once its engine is gone, so a later engine (even one at
  // the same address) is hooked afresh.
  if (Engine* engine = Engine::Get();
      engine && (engine != impl->hookedEngine || !impl->frameHook.Active())) {
    impl->frameHook = engine->beginFrame.Subscribe([this] { DispatchCompleted(); });
    impl->hookedEngine = engine;
  }
  return request;
}

int HttpClient::DispatchCompleted() {
  std::vector<Impl::Finished> done;
  {
    std::lock_guard lock(impl->mutex);
    // Swapping the list out lets Finish run with the mutex free, so code it reaches can call Send
    // without a deadlock.
    done.swap(impl->finished);
  }
  for (auto& f : done) {
    // The count falls even when every handle to the request has been dropped and the response is
    // discarded.
    --impl->pending;
    if (auto request = f.request.lock()) Finish(*request, std::move(f.response));
  }
  return static_cast<int>(done.size());
}

// Dispatches whatever has finished, not just `request`: if another transfer ends first, its
// request completes too and the loop waits again.
void HttpClient::Wait(HttpRequest& request) {
  for (;;) {
    DispatchCompleted();
    // With nothing pending no answer can arrive, so waiting on a request this client never sent
    // returns instead of blocking.
    if (request.IsDone() || impl->pending == 0) return;
    std::unique_lock lock(impl->mutex);
    // The condition is tested under the mutex, so an answer that arrived since the dispatch above
    // is not missed.
    impl->arrived.wait(lock, [this] { return !impl->finished.empty() || impl->stopping; });
    if (impl->stopping) return;
  }
}

int HttpClient::Pending() const { return impl->pending; }

int HttpClient::Ready() const {
  std::lock_guard lock(impl->mutex);
  return static_cast<int>(impl->finished.size());
}

}  // namespace qf
