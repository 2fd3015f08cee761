#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qf::app {

// The arguments of `quillfen leaderboard`.
struct LeaderboardOptions {
  std::string mode;     // jumper or dropper
  std::string dataDir;  // --data-dir DIR; empty: the user's data folder
};

// Reads the words after `leaderboard`; the error line of the first bad one (or of a missing
// --mode), or nothing.
std::optional<std::string> ParseLeaderboardOptions(const std::vector<std::string>& args,
                                                   LeaderboardOptions& o);

}  // namespace qf::app
