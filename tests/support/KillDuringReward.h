#pragma once
// A paying flow of the real app ended by SIGKILL at a chosen moment, and the record the kill left
// on disk. The moment is a handshake, never a guess at the app's speed: the script writes a marker
// file (a screenshot) where the kill belongs and then keeps running; the kill follows the marker,
// optionally once the file on disk shows a given change (so a kill lands after a write that the
// flow must not have made alone).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/AppProcess.h"
#include "support/StoredRecord.h"

namespace qftest {

class KillDuringReward {
 public:
  // The app's data folder is dir/data; `appArgs` follow the binary (the script and the data
  // folder are added).
  KillDuringReward(std::filesystem::path dir, std::vector<std::string> appArgs)
      : dir(std::move(dir)), args(std::move(appArgs)) {}

  std::filesystem::path Marker() const { return dir / "kill-here.png"; }
  // The script command that marks the kill moment, followed by a wait that outlasts any test.
  std::string KillHere() const {
    return "screenshot " + Marker().string() + "\nwait-real 100000000\n";
  }

  // Runs `script` until its marker, then, when `onDisk` is given, until the file on disk
  // satisfies it (at most `diskLimit`), then kills the app. The prefs file as the kill left it;
  // the test fails (and "" is returned) when the marker never came or the app was not killed.
  std::string RunAndKill(const std::string& script,
                         const std::function<bool(const std::string&)>& onDisk = {},
                         std::chrono::seconds diskLimit = std::chrono::seconds{10}) {
    std::filesystem::remove(Marker());
    const std::filesystem::path file = dir / "kill.script";
    std::ofstream(file) << script;
    std::vector<std::string> all = {std::string(QF_BINARY_DIR) + "/quillfen"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--script", file.string(), "--data-dir", (dir / "data").string()});
    AppProcess app;
    EXPECT_TRUE(app.Start(all, dir / "output.txt", {{"SDL_AUDIODRIVER", "dummy"}}));
    if (!app.WaitForMarker(Marker())) {
      ADD_FAILURE() << "the script never reached its kill moment:\n" << Output();
      return "";
    }
    if (onDisk) {
      const auto end = std::chrono::steady_clock::now() + diskLimit;
      while (!onDisk(Prefs()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    EXPECT_TRUE(app.Signal(SIGKILL));
    const int status = app.WaitForEnd(std::chrono::seconds{60});
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status << "\n"
                                                                    << Output();
    return Prefs();
  }

  std::string Prefs() const { return Read(dir / "data" / "prefs.json"); }
  std::string Output() const { return Read(dir / "output.txt"); }

  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path dir;
  std::vector<std::string> args;
};

// The stored number of `element`, or `fallback` when the record lacks it.
inline int StoredInt(const std::string& prefs, const std::string& element, int fallback = -1) {
  const std::string v = StoredValue(prefs, element);
  if (v.empty()) return fallback;
  try {
    return std::stoi(v);
  } catch (...) {
    return fallback;
  }
}

}  // namespace qftest
