#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qf::app {

// The arguments of `quillfen sim`.
struct SimOptions {
  std::string mode;  // jumper or dropper
  uint64_t runs = 0, seed = 0;
  double maxSeconds = 600.0;
  std::string trace;  // --trace FILE; empty: none
  std::string date;   // --date YYYY-MM-DD; empty: today
};

// Reads the words after `sim`; the error line of the first bad one (or of a missing --mode,
// --runs or --seed), or nothing.
std::optional<std::string> ParseSimOptions(const std::vector<std::string>& args, SimOptions& o);

}  // namespace qf::app
