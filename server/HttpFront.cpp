#include "server/HttpFront.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>

namespace qfs {

struct HttpFront::Impl {
  Api& api;
  ServerOptions options;
  std::unique_ptr<httplib::Server> server;
  int listening = -1;

  Impl(Api& a, const ServerOptions& o) : api(a), options(o) {}

  std::string ClientAddress(const httplib::Request& req) const {
    if (options.trustProxy) {
      const std::string forwarded = req.get_header_value("X-Forwarded-For");
      if (!forwarded.empty()) {
        // The proxy appends the address it saw last; earlier entries are the client's own say.
        std::string last = forwarded.substr(forwarded.rfind(',') + 1);
        const size_t a = last.find_first_not_of(' '), b = last.find_last_not_of(' ');
        if (a != std::string::npos) return last.substr(a, b - a + 1);
      }
    }
    return req.remote_addr;
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    const auto start = std::chrono::steady_clock::now();
    Request r;
    r.method = req.method;
    r.path = req.path;
    for (const auto& [k, v] : req.params) r.query.emplace(k, v);
    for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
    r.body = req.body;
    r.remoteAddress = ClientAddress(req);
    const Response answer = api.Handle(r);
    res.status = answer.status;
    for (const auto& [k, v] : answer.headers)
      if (k != "Content-Type") res.set_header(k, v);
    res.set_header("Date", HttpDate(static_cast<std::int64_t>(std::time(nullptr))));
    if (!answer.body.empty()) res.set_content(answer.body, answer.Header("Content-Type"));
    if (options.accessLog) {
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      char took[32];
      std::snprintf(took, sizeof took, "%.1f ms", ms);
      LogLine(r.remoteAddress + " " + r.method + " " + r.path + " " +
              std::to_string(answer.status) + " " + took);
    }
  }
};

HttpFront::HttpFront(Api& api, const ServerOptions& options)
    : impl(std::make_unique<Impl>(api, options)) {
  if (!options.tlsCert.empty())
    impl->server =
        std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
  else
    impl->server = std::make_unique<httplib::Server>();
  httplib::Server& s = *impl->server;
  const int threads = options.threads;
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  s.set_payload_max_length(Api::kMaxSaveBody);
  s.set_keep_alive_max_count(100000);
  // Headers and body leave as separate writes: without this, Nagle and the peer's delayed
  // acknowledgement hold each answer back some 40 ms.
  s.set_tcp_nodelay(true);
  // The library listens with a backlog of 5: a burst of new connections beyond that has its
  // handshakes dropped and retried a second later. The listening socket is noted here and
  // listens again with a deep backlog once bound.
  s.set_socket_options([this](int sock) {
    httplib::default_socket_options(sock);
    impl->listening = sock;
  });
  s.set_read_timeout(10, 0);
  s.set_write_timeout(10, 0);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    impl->Handle(req, res);
  };
  s.Get(".*", handler);
  s.Post(".*", handler);
  s.Put(".*", handler);
  s.Patch(".*", handler);
  s.Delete(".*", handler);
  s.Options(".*", handler);
  // What cpp-httplib refuses itself (a body over the limit, a broken request line) still answers
  // in the contract's form.
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    const char* what = res.status == 413   ? "the body is too large"
                       : res.status == 404 ? "no such path"
                       : res.status == 405 ? "the method is not allowed here"
                                           : "the request is malformed";
    res.set_content(std::string("{\"error\":\"") + what + "\"}", "application/json");
    res.set_header("Date", HttpDate(static_cast<std::int64_t>(std::time(nullptr))));
  });
}

HttpFront::~HttpFront() { Stop(); }

int HttpFront::Bind(std::string& error) {
  if (!impl->server->is_valid()) {
    error = "cannot load the TLS certificate or key";
    return -1;
  }
  int port = impl->options.port;
  if (port == 0)
    port = impl->server->bind_to_any_port(impl->options.host.c_str());
  else if (!impl->server->bind_to_port(impl->options.host.c_str(), port))
    port = -1;
  if (port < 0) {
    error = "cannot listen on " + impl->options.host + ":" + std::to_string(impl->options.port);
    return port;
  }
  if (impl->listening >= 0) ::listen(impl->listening, 1024);
  return port;
}

bool HttpFront::Serve() { return impl->server->listen_after_bind(); }

void HttpFront::Stop() {
  if (impl && impl->server) impl->server->stop();
}

}  // namespace qfs
