// HTTP in a browser: the page's fetch(), which runs on the page's event loop (no worker thread).
// A request sends no cookies or credentials (credentials: "omit") and is never answered from a
// cache (cache: "no-store"), so a clock reading is the server's of this moment. The browser
// applies its own TLS checks and sets its own User-Agent. Redirects: with
// HttpOptions::maxRedirects 0 a redirect fails the transfer (redirect: "error"), so a request's
// headers never reach another address; otherwise the browser follows them up to its own limit
// (20), not maxRedirects. Limits: totalTimeout covers the whole transfer, the body included; a
// browser has no separate connection phase to time, so connectTimeout is not applied on its own
// (totalTimeout bounds it). A cross-origin server must allow the page's origin and expose its
// headers (Access-Control-Allow-Origin, Access-Control-Expose-Headers: Date for the clock); else
// the transfer fails as a network error. The browser itself drops headers a page may not set
// (Host, Content-Length…).
//
// Wait cannot block (the page's one thread would stop the very fetch it waits for): it hands over
// what has already finished and returns. So that a write made as the page goes away still
// arrives, a POST or PUT is sent with keepalive while its body fits the browser's allowance for
// such requests (64 KiB in flight at once, counted here); its answer is lost once the page is
// gone. A GET's answer is of no use then, so a GET is sent without it.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"

// `headers`: name and value lines in turn. `body`: `bodyLength` bytes. `keepBody`: the most of
// the answer's body kept, 0 to drop it. Answers through _qf_web_http_done, possibly before this
// returns.
// clang-format off
EM_JS(void, qf_web_http_start, (int id, const char* method, const char* url, const char* headers,
                                const char* body, int bodyLength, int timeoutMs, int follow,
                                int keepBody), {
  var verb = UTF8ToString(method);
  var address = UTF8ToString(url);
  var lines = UTF8ToString(headers);
  var sent = [];
  lines = lines.length ? lines.split("\n") : [];
  for (var i = 0; i + 1 < lines.length; i += 2) sent.push([lines[i], lines[i + 1]]);
  var payload = verb === "GET" ? undefined : HEAPU8.slice(body, body + bodyLength);
  var control = new AbortController();
  var timedOut = false;
  var timer = setTimeout(function() { timedOut = true; control.abort(); }, timeoutMs);
  // Keepalive requests share a small allowance of body bytes in flight.
  var kept = Module.quillfenKeepaliveBytes || 0;
  var keepalive = verb !== "GET" && bodyLength <= 60000 - kept;
  if (keepalive) Module.quillfenKeepaliveBytes = kept + bodyLength;
  var ended = false;
  var text = function(s) {
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  };
  // A browser's error text never carries a header's value here (the token among them).
  var clean = function(s) {
    sent.forEach(function(h) {
      if (h[1].length >= 8) s = s.split(h[1]).join("[hidden]");
    });
    return s;
  };
  var answer = function(completed, status, headerLines, error, chunks, tooLarge) {
    if (ended) return;
    ended = true;
    clearTimeout(timer);
    if (keepalive) Module.quillfenKeepaliveBytes -= bodyLength;
    var size = 0;
    chunks.forEach(function(c) { size += c.length; });
    var b = _malloc(Math.max(1, size)), at = b;
    chunks.forEach(function(c) { HEAPU8.set(c, at); at += c.length; });
    var h = text(headerLines), e = text(clean(error));
    _qf_web_http_done(id, completed, status, timedOut ? 1 : 0, h, e, b, size, tooLarge);
    _free(h);
    _free(e);
    _free(b);
  };
  var failed = function(reason) {
    answer(0, 0, "", timedOut ? "timed out" : String(reason && reason.message || reason), [], 0);
  };
  try {
    fetch(address, {method: verb, headers: sent, body: payload, cache: "no-store",
                    credentials: "omit", redirect: follow ? "follow" : "error", keepalive: keepalive,
                    signal: control.signal})
      .then(function(response) {
        var names = [];
        response.headers.forEach(function(value, name) { names.push(name + "\n" + value); });
        var headerLines = names.join("\n");
        if (!keepBody || !response.body) {
          if (response.body) response.body.cancel().catch(function() {});
          answer(1, response.status, headerLines, "", [], 0);
          return;
        }
        var reader = response.body.getReader(), chunks = [], size = 0;
        var next = function() {
          reader.read().then(function(part) {
            if (part.done) return answer(1, response.status, headerLines, "", chunks, 0);
            size += part.value.length;
            if (size > keepBody) {
              reader.cancel().catch(function() {});
              return answer(0, response.status, headerLines, "", [], 1);
            }
            chunks.push(part.value);
            next();
          }, function(reason) {
            answer(0, response.status, headerLines,
                   timedOut ? "timed out" : String(reason && reason.message || reason), [], 0);
          });
        };
        next();
      }, failed);
  } catch (reason) {
    failed(reason);
  }
});
// clang-format on

namespace qf {

struct HttpClient::Impl {
  struct Finished {
    std::weak_ptr<HttpRequest> request;
    HttpResponse response;
  };
  struct InFlight {
    std::weak_ptr<HttpRequest> request;
    size_t maxBodyBytes = 0;
  };
  int nextId = 1;
  std::map<int, InFlight> inFlight;
  std::vector<Finished> finished;
  Engine* hookedEngine = nullptr;
  Event<>::Subscription frameHook;
};

// Where the page's answers go: the live client's in-flight table. `body` is only read when the
// request kept its body.
struct Delivery {
  std::function<void(int, HttpResponse, bool, const char*, size_t)> deliver;
};

Delivery& Deliver() {
  static Delivery d;
  return d;
}

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
  Deliver().deliver = [i = impl.get()](int id, HttpResponse response, bool tooLarge,
                                       const char* body, size_t length) {
    auto it = i->inFlight.find(id);
    if (it == i->inFlight.end()) return;
    if (tooLarge) {
      response.completed = false;
      response.error =
          "the answer is longer than " + std::to_string(it->second.maxBodyBytes) + " bytes";
    } else if (response.completed && it->second.maxBodyBytes > 0 && body) {
      response.body.assign(body, std::min(length, it->second.maxBodyBytes));
    }
    i->finished.push_back({it->second.request, std::move(response)});
    i->inFlight.erase(it);
  };
}

HttpClient::~HttpClient() {
  impl->frameHook.Reset();
  Deliver().deliver = nullptr;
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
  if (std::optional<std::string> why = Refusal(message)) {
    HttpResponse refused;
    refused.error = std::move(*why);
    Finish(*request, std::move(refused));
    return request;
  }
  std::string headers;
  for (const auto& [name, value] : message.headers) {
    if (!headers.empty()) headers += '\n';
    headers += name + '\n' + value;
  }
  const int id = impl->nextId++;
  impl->inFlight[id] = {request, options.maxBodyBytes};
  const long long limit = std::max<long long>(1, options.totalTimeout.count());
  const size_t keep = std::min<size_t>(options.maxBodyBytes, size_t{1} << 30);
  qf_web_http_start(id, message.method.c_str(), message.url.c_str(), headers.c_str(),
                    message.body.data(), static_cast<int>(message.body.size()),
                    static_cast<int>(std::min<long long>(limit, 1 << 30)),
                    options.maxRedirects > 0 ? 1 : 0, static_cast<int>(keep));
  // The subscription reads inactive once its engine is gone, so a later engine is hooked afresh.
  if (Engine* engine = Engine::Get();
      engine && (engine != impl->hookedEngine || !impl->frameHook.Active())) {
    impl->frameHook = engine->beginFrame.Subscribe([this] { DispatchCompleted(); });
    impl->hookedEngine = engine;
  }
  return request;
}

void HttpClient::Wait(HttpRequest&) { DispatchCompleted(); }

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

// Called by the page when a fetch has ended: `headers` holds name and value lines in turn,
// `body` the `bodyLength` bytes of the answer kept; `tooLarge`: the answer was longer than the
// request keeps.
extern "C" EMSCRIPTEN_KEEPALIVE void qf_web_http_done(int id, int completed, int status,
                                                      int timedOut, const char* headers,
                                                      const char* error, const char* body,
                                                      int bodyLength, int tooLarge) {
  if (!qf::Deliver().deliver) return;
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
  qf::Deliver().deliver(id, std::move(r), tooLarge != 0, body,
                        bodyLength > 0 ? static_cast<size_t>(bodyLength) : 0);
}
