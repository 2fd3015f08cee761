// The data folder as two apps and a damaged prefs.json meet it: the real binary, headless.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/AppProcess.h"
#include "support/RunCommand.h"
#include "support/StoredRecord.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

class DataFolder : public ::testing::Test {
 protected:
  DataFolder() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir = fs::temp_directory_path() / ("qf_e2e_folder_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  ~DataFolder() override {
    app.Kill();
    fs::remove_all(dir);
  }

  std::string Binary() const { return std::string(QF_BINARY_DIR) + "/quillfen"; }
  fs::path Data() const { return dir / "data"; }
  fs::path WriteScript(const std::string& name, const std::string& script) const {
    std::ofstream(dir / name) << script;
    return dir / name;
  }
  // Runs the app to its end on `script`.
  qftest::RunResult Play(const std::string& script) const {
    return qftest::RunCommand("SDL_AUDIODRIVER=dummy '" + Binary() +
                              "' --headless --offline --seed 3 --script '" +
                              WriteScript("play.script", script).string() + "' --data-dir '" +
                              Data().string() + "' 2>&1");
  }
  fs::path dir;
  qftest::AppProcess app;
};

// A process id that no process has now.
pid_t GonePid() {
  const pid_t pid = ::fork();
  if (pid == 0) _exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST_F(DataFolder, ASecondAppOnAUsedFolderSaysSoInOneLineAndExits1) {
  const fs::path marker = dir / "menu.png";
  ASSERT_TRUE(
      app.Start({Binary(), "--headless", "--offline", "--seed", "3", "--script",
                 WriteScript("first.script", "wait-visible OnboardingPanel 30\nscreenshot " +
                                                 marker.string() + "\nwait-real 100000000\n")
                     .string(),
                 "--data-dir", Data().string()},
                dir / "first.txt", {{"SDL_AUDIODRIVER", "dummy"}}));
  ASSERT_TRUE(app.WaitForMarker(marker)) << qftest::ReadFile(dir / "first.txt");
  const std::string firstLog = qftest::ReadFile(Data() / "quillfen.log");
  ASSERT_FALSE(firstLog.empty());

  const qftest::RunResult second = Play("wait-visible OnboardingPanel 30\nquit\n");
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_EQ(qftest::Occurrences(second.output, "\n"), 1) << second.output;
  EXPECT_NE(second.output.find("in use by another quillfen"), std::string::npos) << second.output;
  // It stopped before opening a log of its own, which would have set the first app's aside.
  EXPECT_FALSE(fs::exists(Data() / "quillfen.log.1"));
  EXPECT_EQ(qftest::ReadFile(Data() / "quillfen.log").rfind(firstLog, 0), 0u);

  // A tool that only reads the folder still may.
  const qftest::RunResult board = qftest::RunCommand(
      "'" + Binary() + "' leaderboard --mode jumper --data-dir '" + Data().string() + "' 2>&1");
  EXPECT_EQ(board.exitCode, 0) << board.output;

  // The lock ends with its process, however it ends; what a killed write left is removed when the
  // next app starts, in the data folder and in the cloud folder.
  app.Kill();
  const std::string orphan = ".prefs.json.tmp" + std::to_string(GonePid());
  const std::string cloudOrphan = ".quillfen.savedgame.tmp" + std::to_string(GonePid());
  fs::create_directories(Data() / "cloud");
  std::ofstream(Data() / orphan) << "half";
  std::ofstream(Data() / "cloud" / cloudOrphan) << "half";
  const qftest::RunResult after = Play("wait-visible OnboardingPanel 30\nquit\n");
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_FALSE(fs::exists(Data() / orphan));
  EXPECT_FALSE(fs::exists(Data() / "cloud" / cloudOrphan));
}

// One value of the wrong kind in prefs.json costs that key: the player's record loads.
TEST_F(DataFolder, APrefsFileWithOneBadKeyKeepsTheSave) {
  const qftest::RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  std::string prefs = qftest::ReadFile(Data() / "prefs.json");
  ASSERT_TRUE(qftest::SetStoredValues(prefs, {{"coins", "1234"}, {"gems", "56"}}));
  const size_t open = prefs.find('{');
  ASSERT_NE(open, std::string::npos) << prefs;
  prefs.insert(open + 1, "\n\t\"comfort.tiltSensitivity\": 150,");
  std::ofstream(Data() / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;

  const qftest::RunResult again = Play("wait-visible OnboardingPanel 30\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const std::string stored = qftest::ReadFile(Data() / "prefs.json");
  EXPECT_EQ(qftest::StoredValue(stored, "coins"), "1234") << stored;
  EXPECT_EQ(qftest::StoredValue(stored, "gems"), "56") << stored;
  EXPECT_EQ(stored.find("comfort.tiltSensitivity\": 150"), std::string::npos) << stored;
  EXPECT_EQ(qftest::ReadFile(Data() / "prefs.json.comfort.tiltSensitivity.unreadable"), "150");
  EXPECT_NE(again.output.find("comfort.tiltSensitivity"), std::string::npos) << again.output;
  EXPECT_EQ(again.output.find("Stored save could not be read"), std::string::npos) << again.output;
}

}  // namespace
