#pragma once
// The services server's requests and answers, free of any socket: the HTTP front hands each
// request here, and the tests and the fuzzer call Handle() directly.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/RateLimiter.h"
#include "server/Store.h"

namespace qfs {

struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const;
};

struct Request {
  std::string method;  // "GET", "PUT" …
  std::string path;    // without the query
  std::map<std::string, std::string> query;
  std::map<std::string, std::string, NoCase> headers;
  std::string body;
  std::string remoteAddress;
};

struct Response {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string Header(const std::string& name) const;
};

struct ApiLimits {
  double addressPerSecond = 20, addressBurst = 60;  // 0 per second: no limit
  double tokenPerSecond = 10, tokenBurst = 30;
};

struct ApiConfig {
  std::vector<BoardConfig> boards;
  std::set<std::string> corsOrigins;
  ApiLimits limits;
  // Seconds since the epoch; the tests set their own.
  std::function<std::int64_t()> now;
};

class Api {
 public:
  static constexpr size_t kMaxSaveBytes = 65536;     // decoded
  static constexpr size_t kMaxSaveBody = 96 * 1024;  // the request holding it, base64 and all
  static constexpr size_t kMaxSmallBody = 4 * 1024;  // every other body

  Api(Store& store, ApiConfig config);
  // Never throws: a fault in the store is a 500 with one line, logged with one line.
  Response Handle(const Request& request);

 private:
  Response Route(const Request& request);
  Store& store;
  ApiConfig config;
  std::map<std::string, std::int64_t> boardMax;
  RateLimiter byAddress, byToken;
};

// "2027-01-04T12:00:00Z" and the HTTP date ("Mon, 04 Jan 2027 12:00:00 GMT") of a moment.
std::string IsoDate(std::int64_t secondsSinceEpoch);
std::string HttpDate(std::int64_t secondsSinceEpoch);

// One line to stderr, with the time.
void LogLine(const std::string& line);

}  // namespace qfs
