// `quillfen leaderboard --mode jumper|dropper [--data-dir DIR]`: the local board of a mode as JSON.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

#include "Services/ServicesManager.h"
#include "app/Commands.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/LocalProviders.h"

namespace {

constexpr const char* Usage = "usage: quillfen leaderboard --mode jumper|dropper [--data-dir DIR]";

int Fail(const std::string& line) {
  std::fprintf(stderr, "quillfen leaderboard: %s (%s)\n", line.c_str(), Usage);
  return 1;
}

int Run(const std::vector<std::string>& args) {
  std::string mode, dataDir;
  bool dirGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--mode" && a != "--data-dir") return Fail("unknown argument \"" + a + "\"");
    if (i + 1 >= args.size()) return Fail(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--mode") {
      if (!mode.empty()) return Fail("--mode is given twice");
      if (v != "jumper" && v != "dropper")
        return Fail("--mode needs jumper or dropper, not \"" + v + "\"");
      mode = v;
    } else {
      if (dirGiven) return Fail("--data-dir is given twice");
      if (v.empty()) return Fail("--data-dir needs a folder");
      dataDir = v;
      dirGiven = true;
    }
  }
  if (mode.empty()) return Fail("--mode is missing");
  if (!dirGiven) dataDir = qf::PreferenceStore::ResolveDataDir("");
  const std::string board =
      ServicesManager::GetLeaderboardId(mode == "jumper" ? GameMode::jumper : GameMode::dropper);
  std::vector<qf::LeaderboardEntry> entries;
  std::string error;
  if (!qf::LocalLeaderboards::Read(dataDir, board, entries, error)) {
    std::fprintf(stderr, "quillfen leaderboard: %s\n", error.c_str());
    return 1;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries)
    list.push_back({{"rank", e.rank}, {"score", e.score}, {"date", e.date}});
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
