#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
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
  struct Job {
    std::weak_ptr<HttpRequest> request;
    std::string url;
    HttpOptions options;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };
  struct Finished {
    std::weak_ptr<HttpRequest> request;
    HttpResponse response;
  };

  CURLM* multi = nullptr;
  std::mutex mutex;  // guards incoming, finished, stopping
  std::deque<std::unique_ptr<Job>> incoming;
  std::vector<Finished> finished;
  bool stopping = false;
  int pending = 0;                  // main thread only
  Engine* hookedEngine = nullptr;   // main thread only
  Event<>::Subscription frameHook;  // on hookedEngine->beginFrame while it lives
  std::thread worker;

  void WorkerLoop();
  static void Configure(Job& job);
  static HttpResponse Collect(Job& job, CURLcode result);
};

void HttpClient::Impl::Configure(Job& job) {
  CURL* e = job.easy;
  const auto& o = job.options;
  curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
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
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, UserAgent);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, DiscardBody);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&job));
}

HttpResponse HttpClient::Impl::Collect(Job& job, CURLcode result) {
  HttpResponse r;
  r.completed = result == CURLE_OK;
  r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
  if (!r.completed) {
    r.error = job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(result);
  }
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
      if (stopping) break;
      fresh.swap(incoming);
    }
    for (auto& job : fresh) {
      job->easy = curl_easy_init();
      if (!job->easy) {
        HttpResponse r;
        r.error = "could not create a transfer";
        std::lock_guard lock(mutex);
        finished.push_back({job->request, std::move(r)});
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
      active.erase(it);
    }
    // Woken early by curl_multi_wakeup when a request is added or the client stops.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& job : active) {
    curl_multi_remove_handle(multi, job->easy);
    curl_easy_cleanup(job->easy);
  }
}

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl->multi = curl_multi_init();
  impl->worker = std::thread([i = impl.get()] { i->WorkerLoop(); });
}

HttpClient::~HttpClient() {
  impl->frameHook.Reset();
  {
    std::lock_guard lock(impl->mutex);
    impl->stopping = true;
  }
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
  std::shared_ptr<HttpRequest> request = NewRequest(url);
  auto job = std::make_unique<Impl::Job>();
  job->request = request;
  job->url = std::move(url);
  job->options = options;
  {
    std::lock_guard lock(impl->mutex);
    impl->incoming.push_back(std::move(job));
  }
  ++impl->pending;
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
    done.swap(impl->finished);
  }
  for (auto& f : done) {
    --impl->pending;
    if (auto request = f.request.lock()) Finish(*request, std::move(f.response));
  }
  return static_cast<int>(done.size());
}

int HttpClient::Pending() const { return impl->pending; }

int HttpClient::Ready() const {
  std::lock_guard lock(impl->mutex);
  return static_cast<int>(impl->finished.size());
}

}  // namespace qf
