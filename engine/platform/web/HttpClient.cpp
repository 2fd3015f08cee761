// HTTP GET in a browser: the page's fetch(), which runs on the page's event loop (no worker
// thread). The request sends no cookies or credentials (credentials: "omit") and is never answered
// from a cache (cache: "no-store"), so a clock reading is the server's of this moment. The
// browser follows redirects itself (up to its own limit of 20, not HttpOptions::maxRedirects) and
// applies its own TLS checks. A cross-origin server must expose its headers to the page
// (Access-Control-Allow-Origin, and Access-Control-Expose-Headers: Date for the clock); else the
// transfer fails as a network error.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"

// clang-format off
EM_JS(void, qf_web_http_start, (int id, const char* url, int timeoutMs), {
  var address = UTF8ToString(url);
  var control = new AbortController();
  var timedOut = false;
  var timer = setTimeout(function() { timedOut = true; control.abort(); }, timeoutMs);
  var text = function(s) {
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  };
  var answer = function(completed, status, headers, error) {
    clearTimeout(timer);
    var h = text(headers), e = text(error);
    _qf_web_http_done(id, completed, status, timedOut ? 1 : 0, h, e);
    _free(h);
    _free(e);
  };
  try {
    fetch(address, {method: "GET", cache: "no-store", credentials: "omit", redirect: "follow",
                    signal: control.signal})
      .then(function(response) {
        var lines = [];
        response.headers.forEach(function(value, name) { lines.push(name + "\n" + value); });
        if (response.body) response.body.cancel().catch(function() {});
        answer(1, response.status, lines.join("\n"), "");
      }, function(reason) {
        answer(0, 0, "", timedOut ? "timed out" : String(reason && reason.message || reason));
      });
  } catch (reason) {
    answer(0, 0, "", String(reason && reason.message || reason));
  }
});
// clang-format on

namespace qf {

struct HttpClient::Impl {
  struct Finished {
    std::weak_ptr<HttpRequest> request;
    HttpResponse response;
  };
  int nextId = 1;
  std::map<int, std::weak_ptr<HttpRequest>> inFlight;
  std::vector<Finished> finished;
  Engine* hookedEngine = nullptr;
  Event<>::Subscription frameHook;
};

// Where the page's answers go: the live client's in-flight table.
std::function<void(int, HttpResponse)>& Deliver() {
  static std::function<void(int, HttpResponse)> deliver;
  return deliver;
}

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
  Deliver() = [i = impl.get()](int id, HttpResponse response) {
    auto it = i->inFlight.find(id);
    if (it == i->inFlight.end()) return;
    i->finished.push_back({it->second, std::move(response)});
    i->inFlight.erase(it);
  };
}

HttpClient::~HttpClient() {
  impl->frameHook.Reset();
  Deliver() = nullptr;
}

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpOptions options) {
  std::shared_ptr<HttpRequest> request = NewRequest(url);
  const int id = impl->nextId++;
  impl->inFlight[id] = request;
  const long long limit = std::max<long long>(1, options.totalTimeout.count());
  qf_web_http_start(id, url.c_str(), static_cast<int>(std::min<long long>(limit, 1 << 30)));
  // The subscription reads inactive once its engine is gone, so a later engine is hooked afresh.
  if (Engine* engine = Engine::Get();
      engine && (engine != impl->hookedEngine || !impl->frameHook.Active())) {
    impl->frameHook = engine->beginFrame.Subscribe([this] { DispatchCompleted(); });
    impl->hookedEngine = engine;
  }
  return request;
}

int HttpClient::DispatchCompleted() {
  std::vector<Impl::Finished> done;
  done.swap(impl->finished);
  for (auto& f : done)
    if (auto request = f.request.lock()) Finish(*request, std::move(f.response));
  return static_cast<int>(done.size());
}

int HttpClient::Pending() const {
  return static_cast<int>(impl->inFlight.size() + impl->finished.size());
}

int HttpClient::Ready() const { return static_cast<int>(impl->finished.size()); }

}  // namespace qf

// Called by the page when a fetch has ended: `headers` holds name and value lines in turn.
extern "C" EMSCRIPTEN_KEEPALIVE void qf_web_http_done(int id, int completed, int status,
                                                      int timedOut, const char* headers,
                                                      const char* error) {
  if (!qf::Deliver()) return;
  qf::HttpResponse r;
  r.completed = completed != 0;
  r.timedOut = timedOut != 0;
  r.status = status;
  if (!r.completed) r.error = error && *error ? error : "network error";
  std::string text = headers ? headers : "";
  size_t at = 0;
  while (at < text.size()) {
    size_t nameEnd = text.find('\n', at);
    if (nameEnd == std::string::npos) break;
    size_t valueEnd = text.find('\n', nameEnd + 1);
    if (valueEnd == std::string::npos) valueEnd = text.size();
    r.headers.emplace_back(text.substr(at, nameEnd - at),
                           text.substr(nameEnd + 1, valueEnd - nameEnd - 1));
    at = valueEnd + 1;
  }
  qf::Deliver()(id, std::move(r));
}
