// Log levels: what the terminal shows at each level, and the file that keeps every line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

using qf::Log;
using qf::LogLevel;
namespace fs = std::filesystem;

std::string Read(const fs::path& p) { return qftest::ReadFile(p); }

void LogOneOfEach() {
  Log::Error("e line");
  Log::Warning("w line");
  Log::Info("i line");
  Log::Debug("d line");
}

// The log's level and open file are static and outlive a test, so the destructor closes the file
// and sets the level back to Warning for the next one.
class LogFiles : public ::testing::Test {
 protected:
  ~LogFiles() override {
    Log::CloseFile();
    Log::SetTerminalLevel(LogLevel::Warning);
  }
  // What reached stderr while `fn` ran.
  std::string Terminal(const std::function<void()>& fn) {
    const fs::path out = dir / "stderr.txt";
    // Flushed before the switch so that earlier text does not land in the file, and again after
    // the call so that its lines do.
    std::fflush(stderr);
    // Keeps a second descriptor for the real stderr, since the next dup2 makes descriptor 2 write
    // to the file until the saved one is put back.
    const int saved = ::dup(2);
    FILE* f = std::fopen(out.c_str(), "w");
    ::dup2(::fileno(f), 2);
    fn();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(f);
    return Read(out);
  }
  qftest::TempDir dir;
};

struct TerminalCase {
  LogLevel level;
  // The exact stderr text expected from the four lines of LogOneOfEach.
  const char* shown;
};

class LogTerminal : public LogFiles, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(LogTerminal, ShowsItsLevelAndTheMoreSevereOnes) {
  Log::SetTerminalLevel(GetParam().level);
  EXPECT_EQ(Terminal(LogOneOfEach), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LogTerminal,
    ::testing::Values(TerminalCase{LogLevel::Error, "error: e line\n"},
                      TerminalCase{LogLevel::Warning, "error: e line\nwarning: w line\n"},
                      TerminalCase{LogLevel::Info, "error: e line\nwarning: w line\ni line\n"},
                      TerminalCase{LogLevel::Debug,
                                   "error: e line\nwarning: w line\ni line\ndebug: d line\n"}));

TEST_F(LogFiles, TheFileKeepsEveryLevelAndTheRunBeforeAndCaptureSeesTheLevels) {
  const fs::path log = dir / "quillfen.log";
  // Both older files are seeded so the shift shows: opening the log moves "last run" to the .1
  // name, where it replaces "two runs ago", and starts the log empty.
  std::ofstream(dir / "quillfen.log.1") << "two runs ago\n";
  std::ofstream(log) << "last run\n";
  qf::LogCapture capture;
  ASSERT_TRUE(Log::OpenFile(log.string()));
  LogOneOfEach();
  Log::CloseFile();
  EXPECT_EQ(Read(log), "error: e line\nwarning: w line\ni line\ndebug: d line\n");
  EXPECT_EQ(Read(dir / "quillfen.log.1"), "last run\n");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_TRUE(lines[0].error);
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_FALSE(lines[1].error);
  EXPECT_EQ(lines[2].level, LogLevel::Info);
  EXPECT_EQ(lines[3].level, LogLevel::Debug);
  EXPECT_EQ(lines[3].text, "d line");
}

TEST_F(LogFiles, AFileThatCannotBeOpenedLeavesTheLogWorking) {
  // The folder "missing" is never created, so the open has to fail, and the terminal output must
  // still work afterwards.
  EXPECT_FALSE(Log::OpenFile((dir / "missing" / "quillfen.log").string()));
  EXPECT_EQ(Terminal([] { Log::Error("still here"); }), "error: still here\n");
}

}  // namespace
