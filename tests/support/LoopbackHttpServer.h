#pragma once

// A cpp-httplib server on 127.0.0.1 and an ephemeral port, for tests of network code.
// Handlers run on the server's own threads; keep what they share with the test thread atomic.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qftest {

// Waits until a cpp-httplib server's accept loop runs (at most a minute).
template <class AnyServer>
inline bool WaitUntilRunning(AnyServer& server) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!server.is_running()) {
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() = default;
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  httplib::Server& Server() { return server; }

  // Call after the handlers are registered. The socket listens once bound, so requests made
  // before the accept loop runs wait in the backlog.
  void Start() {
    // One request per connection: a client's pooled connection would otherwise hold a
    // server thread in keep-alive and delay Stop() by the keep-alive time-out.
    server.set_keep_alive_max_count(1);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // stop() before the accept loop is running does nothing, and the loop would then run
    // for ever: wait until it runs. The limit is a safety net in wall-clock time, never a
    // count of naps, which a busy machine stretches.
    WaitUntilRunning(server);
  }

  void Stop() {
    Release();
    if (thread.joinable()) {
      server.stop();
      thread.join();
    }
  }

  int Port() const { return port; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  // For a handler that must never answer in time: blocks until Release() or the limit.
  void Hang(std::chrono::seconds limit = std::chrono::seconds(30)) {
    std::unique_lock lock(gateMutex);
    ++hanging;
    arrived.notify_all();
    gate.wait_for(lock, limit, [this] { return released; });
  }
  // The latch of Hang: waits until `count` requests in all have reached a hanging handler, so
  // a test knows the request is at the server (the limit is only a safety net).
  bool WaitUntilHanging(int count = 1, std::chrono::seconds limit = std::chrono::seconds(60)) {
    std::unique_lock lock(gateMutex);
    return arrived.wait_for(lock, limit, [this, count] { return hanging >= count; });
  }
  void Release() {
    {
      std::lock_guard lock(gateMutex);
      released = true;
    }
    gate.notify_all();
  }

 private:
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex gateMutex;
  std::condition_variable gate;
  std::condition_variable arrived;
  int hanging = 0;
  bool released = false;
};

// An address on which nothing listens: the port of a socket that was bound and closed.
inline std::string RefusedUrl(const std::string& path = "/") {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + path;
}

}  // namespace qftest
