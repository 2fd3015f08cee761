#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qf::app {

// The most `--timeout-ms` may ask for.
inline constexpr long long MaxTimeoutMs = 10LL * 60 * 1000;

// The arguments of `quillfen time`.
struct TimeOptions {
  std::vector<std::string> urls;
  long long timeoutMs = -1;  // -1: the default request limits
};

// Reads the words after `time` (each option also as --name=value); fills `parsed` or returns the
// error line.
std::optional<std::string> ParseTimeOptions(const std::vector<std::string>& args,
                                            TimeOptions& parsed);

}  // namespace qf::app
