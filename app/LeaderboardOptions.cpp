/*
 * Turns the words after the subcommand into a mode and an optional data folder, stopping at the
 * first bad one. Parse does the checking and fills the options as it goes; the public function
 * only makes its error line printable.
 */
#include "app/LeaderboardOptions.h"

#include "engine/core/Printable.h"

#include <filesystem>
#include <system_error>

namespace qf::app {

namespace {
std::optional<std::string> Parse(const std::vector<std::string>& args, LeaderboardOptions& o) {
  bool dirGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--mode" && a != "--data-dir") return std::string("unknown argument \"" + a + "\"");
    if (i + 1 >= args.size()) return std::string(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--mode") {
      // Only jumper and dropper are ever stored, so a non-empty mode means the option came before;
      // the caller must pass the mode in empty.
      if (!o.mode.empty()) return std::string("--mode is given twice");
      if (v != "jumper" && v != "dropper")
        return std::string("--mode needs jumper or dropper, not \"" + v + "\"");
      o.mode = v;
    } else {
      if (dirGiven) return std::string("--data-dir is given twice");
      if (v.empty()) return std::string("--data-dir needs a folder");
      std::error_code ec;
      // A folder that doesn't exist yet passes; the error_code overloads report a failed lookup
      // without throwing.
      if (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec))
        return "--data-dir needs a folder, but \"" + v + "\" is a file";
      o.dataDir = v;
      dirGiven = true;
    }
  }
  if (o.mode.empty()) return std::string("--mode is missing");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseLeaderboardOptions(const std::vector<std::string>& args,
                                                   LeaderboardOptions& o) {
  std::optional<std::string> error = Parse(args, o);
  if (error) *error = Printable(*error);  // an argument quoted in it may hold a line break
  return error;
}

}  // namespace qf::app
