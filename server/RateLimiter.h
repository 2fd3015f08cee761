#pragma once
// Token buckets by key (an address, or a token's digest — never a token itself). Held in the
// server's memory: each server instance limits what reaches it.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qfs {

class RateLimiter {
 public:
  // `perSecond` 0 lets everything through. `burst` is how many may come at once.
  RateLimiter(double perSecond, double burst) : rate(perSecond), burst(burst < 1 ? 1 : burst) {}

  // 0 when a request under `key` may go ahead now (and counts it); else the whole seconds to
  // wait before the next one would.
  int Take(const std::string& key, std::chrono::steady_clock::time_point now);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point at;
  };
  double rate, burst;
  std::mutex mutex;
  std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace qfs
