#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qf::app {

inline constexpr const char* BalanceUsage =
    "balance --runs N --seed S [--mode jumper|dropper|both] [--date YYYY-MM-DD] "
    "[--set FILE.json]... [--compare DIR] [--max-seconds T] [--runs-per-player L] [--workers K] "
    "--out DIR";

// The arguments of `quillfen balance`.
struct BalanceOptions {
  uint64_t runs = 0, seed = 0;
  bool haveRuns = false, haveSeed = false;
  std::vector<std::string> modes{"jumper", "dropper"};
  std::string date;
  std::vector<std::string> sets;
  std::string compare;
  double maxSeconds = 600.0;  // as `quillfen sim`, so the two play the same runs by default
  uint64_t runsPerPlayer = 50;
  uint64_t workers = 0;  // 0: one per core
  std::string out;
};

// Reads the words after `balance`; the error line of the first bad one, or nothing.
std::optional<std::string> ParseBalanceOptions(const std::vector<std::string>& args,
                                               BalanceOptions& s);

}  // namespace qf::app
