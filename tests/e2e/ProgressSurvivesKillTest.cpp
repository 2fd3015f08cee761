// Progress on disk when the app does not get to quit: the real binary, headless, killed from
// outside while it runs. Each kill waits for the script to reach its point by a handshake (a
// screenshot file the script writes there), never by a guess at how long the app takes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/AppProcess.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The app keeps running after this, so only a signal ends it.
const char* KeepRunning = "wait-real 100000000\n";

class ProgressOnDisk : public ::testing::Test {
 protected:
  ProgressOnDisk() { fs::create_directories(dir / "data"); }
  ~ProgressOnDisk() override { app.Kill(); }

  // Starts the app on `script`; its output goes to dir/output.txt.
  void Start(const std::string& script) {
    const fs::path file = dir / "run.script";
    std::ofstream(file) << script;
    ASSERT_TRUE(
        app.Start({std::string(QF_BINARY_DIR) + "/quillfen", "--headless", "--offline", "--seed",
                   "3", "--script", file.string(), "--data-dir", (dir / "data").string()},
                  dir / "output.txt", {{"SDL_AUDIODRIVER", "dummy"}}));
  }
  bool WaitForMarker(const fs::path& marker) { return app.WaitForMarker(marker); }
  int WaitForEnd() { return app.WaitForEnd(std::chrono::seconds{120}); }

  std::string Output() const { return Read(dir / "output.txt"); }
  std::string Prefs() const { return Read(dir / "data" / "prefs.json"); }
  std::string Stored(const std::string& element) const {
    return qftest::StoredValue(Prefs(), element);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  qftest::TempDir dir;
  qftest::AppProcess app;
};

// A first run that ends in a new high score; the app is killed 1.5 s after the death screen
// shows, long after the save but without any quit, pause or resume to write it.
TEST_F(ProgressOnDisk, NewHighScoreSurvivesSigkillAtTheDeathScreen) {
  const fs::path marker = dir / "death.png";
  Start(
      "wait-visible OnboardingPanel 30\n"
      "tap OnboardingCloseButton\n"
      "wait-visible MenuPanel 5\n"
      "tap PlayButton\n"
      "wait-visible SessionPanel 5\n"
      "wait-visible RespawnPanel 240\n"
      "wait-real 5.5\n"
      "expect-visible DeathPanel\n"
      "screenshot " +
      marker.string() + "\n" + KeepRunning);
  ASSERT_TRUE(WaitForMarker(marker)) << Output();
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(app.Signal(SIGKILL));
  const int status = WaitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status << "\n"
                                                                  << Output();

  const std::string best = Stored("highscore");
  ASSERT_FALSE(best.empty()) << "no record on disk:\n" << Prefs();
  EXPECT_GT(std::stoi(best), 0);
  EXPECT_EQ(Stored("tutorialDone"), "true");
}

// SIGTERM and SIGINT end the app as a quit does: it exits by itself and the store is written.
class QuitSignal : public ProgressOnDisk, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignal, EndsTheAppCleanlyWithTheStoreWritten) {
  const fs::path marker = dir / "menu.png";
  Start(
      "wait-visible OnboardingPanel 30\n"
      "tap OnboardingCloseButton\n"
      "wait-visible MenuPanel 5\n"
      "screenshot " +
      marker.string() + "\n" + KeepRunning);
  ASSERT_TRUE(WaitForMarker(marker)) << Output();
  ASSERT_TRUE(app.Signal(GetParam()));
  const int status = WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << Output();
  EXPECT_NE(Output().find("the run ended before the script finished"), std::string::npos)
      << Output();
  EXPECT_EQ(Stored("highscore"), "0") << Prefs();
  for (const auto& f : fs::directory_iterator(dir / "data"))
    EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
