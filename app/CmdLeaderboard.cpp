// `quillfen leaderboard --mode jumper|dropper [--data-dir DIR]`: the local board of a mode as JSON.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

#include "Services/ServicesManager.h"
#include "app/Commands.h"
#include "app/LeaderboardOptions.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/LocalProviders.h"

namespace {

constexpr const char* Usage = "usage: quillfen leaderboard --mode jumper|dropper [--data-dir DIR]";

int Fail(const std::string& line) {
  std::fprintf(stderr, "quillfen leaderboard: %s (%s)\n", line.c_str(), Usage);
  return 1;
}

int Run(const std::vector<std::string>& args) {
  qf::app::LeaderboardOptions options;
  // A returned string is the parser's complaint about the arguments; with no string, the work goes
  // on from options.
  if (std::optional<std::string> bad = qf::app::ParseLeaderboardOptions(args, options))
    return Fail(*bad);
  const std::string& mode = options.mode;
  // An empty dataDir falls back to the folder that PreferenceStore resolves, while a given one is
  // used as it stands.
  const std::string dataDir =
      options.dataDir.empty() ? qf::PreferenceStore::ResolveDataDir("") : options.dataDir;
  // Any word but "jumper" would pick the dropper board here, so a wrong mode has to be stopped
  // before this point.
  const std::string board =
      ServicesManager::GetLeaderboardId(mode == "jumper" ? GameMode::jumper : GameMode::dropper);
  std::vector<qf::LeaderboardEntry> entries;
  std::string error;
  if (!qf::LocalLeaderboards::Read(dataDir, board, entries, error)) {
    std::fprintf(stderr, "quillfen leaderboard: %s\n", error.c_str());
    return 1;
  }
  // Starting from an explicit array makes a board without entries print as [] and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries)
    list.push_back({{"rank", e.rank}, {"score", e.score}, {"date", e.date}});
  // Printing comes last, so a failed read leaves stdout empty and scripts can parse whatever
  // arrives there.
  std::cout << nlohmann::json{{"board", board}, {"entries", list}}.dump(2) << "\n";
  return 0;
}

}  // namespace

qf::app::Command qf::app::LeaderboardCommand() {
  return {"leaderboard",
          "prints the local board of a mode as JSON: leaderboard --mode jumper|dropper [--data-dir "
          "DIR]",
          Run};
}
