#include "server/RateLimiter.h"

#include <cmath>

namespace qfs {

int RateLimiter::Take(const std::string& key, std::chrono::steady_clock::time_point now) {
  if (rate <= 0) return 0;
  std::lock_guard lock(mutex);
  // Buckets that have filled up again say nothing a new one would not: drop them now and then,
  // so a flood of addresses cannot grow the map without bound.
  if (buckets.size() > 100000) {
    for (auto it = buckets.begin(); it != buckets.end();) {
      const double secs = std::chrono::duration<double>(now - it->second.at).count();
      if (it->second.tokens + secs * rate >= burst)
        it = buckets.erase(it);
      else
        ++it;
    }
  }
  auto [it, fresh] = buckets.try_emplace(key, Bucket{burst, now});
  Bucket& b = it->second;
  if (!fresh) {
    const double secs = std::chrono::duration<double>(now - b.at).count();
    if (secs > 0) b.tokens = std::min(burst, b.tokens + secs * rate);
    b.at = now;
  }
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return 0;
  }
  return static_cast<int>(std::max(1.0, std::ceil((1 - b.tokens) / rate)));
}

}  // namespace qfs
