// Play-mode options as a support engineer uses them: the network clock pointed at a local
// server (--time-url), the log file of the last run, --verbose, and a terminal free of the
// sound library's own chatter.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceOptions.h"
#include "app/LeaderboardOptions.h"
#include "app/PlayOptions.h"
#include "app/SimOptions.h"
#include "app/TimeOptions.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunCommand.h"
#include "support/ServedDate.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

using qftest::RunResult;

using qftest::Occurrences;

std::string Read(const fs::path& p) { return qftest::ReadFile(p); }

class PlayOptions : public ::testing::Test {
 protected:
  PlayOptions() { fs::create_directories(dir / "data"); }

  // The real binary with `args` and, when given, a script; stdout and stderr together.
  RunResult Play(const std::string& args, const std::string& script = "",
                 const std::string& env = "SDL_AUDIODRIVER=dummy") {
    std::string cmd = env + " '" + QF_BINARY_DIR + "/quillfen' " + args + " --data-dir '" +
                      (dir / "data").string() + "'";
    if (!script.empty()) {
      std::ofstream(dir / "run.script") << script;
      cmd += " --script '" + (dir / "run.script").string() + "'";
    }
    return qftest::RunCommand(cmd + " 2>&1");
  }
  std::string Stored(const std::string& element) const {
    return qftest::StoredValue(Read(dir / "data" / "prefs.json"), element);
  }
  // A stored save of a player past the onboarding, made by a first launch.
  void MakeReturningPlayer() {
    const RunResult first =
        Play("--headless --offline --seed 3", "wait-visible OnboardingPanel 30\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = Read(dir / "data" / "prefs.json");
    const std::string from = "<tutorialDone>false</tutorialDone>";
    const size_t at = prefs.find(from);
    ASSERT_NE(at, std::string::npos) << prefs;
    prefs.replace(at, from.size(), "<tutorialDone>true</tutorialDone>");
    std::ofstream(dir / "data" / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  }

  qftest::TempDir dir;
};

// The menu's one-time promotion opens only once the network date is past its start (2024-08-30):
// what the local server says decides it, whatever the device clock or the built-in sites say.
class TimeUrl : public PlayOptions {
 protected:
  void Serve(const std::string& date) {
    qftest::RouteDate(server.Server(), "/date", date,
                      [this](const httplib::Request&, httplib::Response&) {
                        ++requests;
                        return true;
                      });
    server.Server().Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.status = 404;
    });
    server.Start();
  }
  qftest::LoopbackHttpServer server;
  std::atomic<int> requests{0};
};

TEST_F(TimeUrl, ALaterServedDateOpensThePromotion) {
  MakeReturningPlayer();
  Serve("Tue, 01 Jan 2030 12:00:00 GMT");
  const RunResult r = Play("--headless --seed 3 --time-url " + server.Url("/missing") +
                               " --time-url " + server.Url("/date"),
                           "wait-visible FerngroveButton 30\nquit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_GE(requests.load(), 1);
  EXPECT_EQ(Stored("ferngrovePopupShown"), "true");
}

TEST_F(TimeUrl, AnEarlierServedDateKeepsThePromotionClosed) {
  MakeReturningPlayer();
  Serve("Sun, 06 Nov 1994 08:49:37 GMT");
  const RunResult r =
      Play("--headless --seed 3 --time-url " + server.Url("/date"),
           "wait-visible MenuPanel 30\nwait 2\nexpect-hidden FerngroveButton\nquit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(requests.load(), 1);
  EXPECT_EQ(Stored("ferngrovePopupShown"), "false");
}

class BadTimeUrl : public PlayOptions, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadTimeUrl, IsOneClearErrorLineAndExitOneBeforeAnythingRuns) {
  const RunResult r = Play(std::string("--headless --frames 5 ") + GetParam());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("--time-url"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.json"));
  EXPECT_FALSE(fs::exists(dir / "data" / "quillfen.log"));
}

INSTANTIATE_TEST_SUITE_P(Table, BadTimeUrl,
                         ::testing::Values("--time-url", "--time-url ftp://127.0.0.1/",
                                           "--time-url 127.0.0.1", "--time-url http://",
                                           "--time-url https:///path",
                                           "--time-url 'http://127.0.0.1/a b'",
                                           "--offline --time-url http://127.0.0.1/",
                                           "--time-url http://127.0.0.1/ --offline"));

class BadSafeArea : public PlayOptions, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadSafeArea, IsOneClearErrorLineAndExitOneBeforeAnythingRuns) {
  const RunResult r = Play(std::string("--headless --frames 5 ") + GetParam());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("--safe-area"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.json"));
  EXPECT_FALSE(fs::exists(dir / "data" / "quillfen.log"));
}

// Not a pair of whole pixels, a negative or missing side, or insets that leave less than half of
// the height (checked against --size wherever it stands).
INSTANTIATE_TEST_SUITE_P(Table, BadSafeArea,
                         ::testing::Values("--safe-area", "--safe-area 90", "--safe-area 90,",
                                           "--safe-area ,60", "--safe-area -1,0",
                                           "--safe-area 0.1,0.05", "--safe-area '90;60'",
                                           "--safe-area 90,60,10", "--safe-area 300,181",
                                           "--safe-area 100,100 --size 540x390",
                                           "--size 540x390 --safe-area 100,100",
                                           "--safe-area 99999999999,0"));

// A path option that cannot mean what it names: an empty name (which used to fall back to the
// default folder), a folder where a file is read or written, a file where a folder belongs, a
// script that is not there. "@" stands for the test's own folder, which holds the file "a-file".
class BadPathOption : public PlayOptions, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadPathOption, IsOneClearErrorLineAndExitOneBeforeAnythingRuns) {
  std::ofstream(dir / "a-file") << "x";
  std::string args = GetParam();
  for (size_t at; (at = args.find('@')) != std::string::npos;) args.replace(at, 1, dir.string());
  const RunResult r = Play("--headless --offline --frames 5 " + args);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const std::string option = args.substr(0, args.find(' '));
  EXPECT_NE(r.output.find(option), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.json"));
  EXPECT_FALSE(fs::exists(dir / "data" / "quillfen.log"));
}

INSTANTIATE_TEST_SUITE_P(Table, BadPathOption,
                         ::testing::Values("--data-dir ''", "--data-dir '@/a-file'", "--script '@'",
                                           "--script ''", "--script '@/no-such.script'",
                                           "--screenshot '@'",
                                           "--screenshot '@/no-such-folder/shot.png'",
                                           "--screenshot '@/a-file/shot.png'", "--screenshot ''",
                                           "--scene ''", "--cloud-dir ''",
                                           "--cloud-dir '@/a-file'"));

// An argument with a line break in it is quoted on the error's one line, for every reader of
// the command line (play options, --services and the tool commands).
TEST(CommandLineErrors, StayOneLineWhateverTheArgumentHolds) {
  std::vector<std::string> words{"quillfen", "--frames", "1\n2"};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  qf::app::PlayOptions options;
  std::string error;
  ASSERT_FALSE(qf::app::ParsePlayOptions(3, argv.data(), options, error));
  EXPECT_EQ(error, "--frames needs a number of frames, not \"1\\n2\"");
  words = {"quillfen", "--services", "consent=\x01\nsilent"};
  argv = {words[0].data(), words[1].data(), words[2].data()};
  ASSERT_FALSE(qf::app::ParsePlayOptions(3, argv.data(), options, error));
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_NE(error.find("consent=\\x01\\nsilent"), std::string::npos) << error;
  qf::app::SimOptions sim;
  const std::optional<std::string> simError = qf::app::ParseSimOptions({"--mod\ne"}, sim);
  ASSERT_TRUE(simError);
  EXPECT_EQ(simError->rfind("unknown option --mod\\ne (usage:", 0), 0u) << *simError;
  qf::app::BalanceOptions balance;
  const std::optional<std::string> balanceError =
      qf::app::ParseBalanceOptions({"--mode", "both\r"}, balance);
  ASSERT_TRUE(balanceError);
  EXPECT_EQ(*balanceError, "mode both\\r cannot be played (jumper, dropper or both)");
  qf::app::TimeOptions time;
  const std::optional<std::string> timeError =
      qf::app::ParseTimeOptions({"--url=\nhttp://x"}, time);
  ASSERT_TRUE(timeError);
  EXPECT_EQ(timeError->find('\n'), std::string::npos) << *timeError;
  qf::app::LeaderboardOptions board;
  const std::optional<std::string> boardError =
      qf::app::ParseLeaderboardOptions({"--mode", "jump\ter"}, board);
  ASSERT_TRUE(boardError);
  EXPECT_EQ(*boardError, "--mode needs jumper or dropper, not \"jump\\ter\"");
}

TEST_F(PlayOptions, ASafeAreaOfHalfTheHeightIsTaken) {
  const RunResult r = Play("--headless --offline --frames 3 --safe-area 300,180");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The game's own ordinary lines stay out of the terminal but are all in quillfen.log, which the
// next run moves to quillfen.log.1.
TEST_F(PlayOptions, TheLogFileHoldsTheWholeRunAndKeepsThePreviousOne) {
  const RunResult first = Play("--headless --offline --frames 120");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(Occurrences(first.output, "No save file found"), 0) << first.output;
  EXPECT_EQ(
      Occurrences(Read(dir / "data" / "quillfen.log"), "No save file found, creating a new one!\n"),
      1);

  const RunResult second = Play("--headless --offline --frames 120 --verbose");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Occurrences(Read(dir / "data" / "quillfen.log.1"),
                        "No save file found, creating a new one!\n"),
            1);
  EXPECT_EQ(Occurrences(Read(dir / "data" / "quillfen.log"), "No save file found"), 0);

  fs::remove_all(dir / "data");
  const RunResult verbose = Play("--headless --offline --frames 120 --verbose");
  ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
  EXPECT_EQ(Occurrences(verbose.output, "No save file found, creating a new one!\n"), 1)
      << verbose.output;
}

// A window build with no sound driver chosen: SDL probes the real devices. Only the game's own
// warning may reach the terminal, once, never the sound library's error lines.
TEST_F(PlayOptions, WithoutASoundDeviceTheTerminalShowsOneWarningAndNoLibraryLines) {
  const RunResult r =
      Play("--offline --frames 5", "", "env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) << line;
  const int silent = Occurrences(r.output, "running silent");
  // A machine with a sound card opens it and says nothing; this one has none.
  if (!fs::exists("/dev/snd"))
    EXPECT_EQ(silent, 1) << r.output;
  else
    EXPECT_LE(silent, 1) << r.output;
}

}  // namespace

namespace {

struct StatsCase {
  std::vector<std::string> args;
  bool ok;
  bool stats;
};

// --stats is a switch of its own: off unless given, taking no value, beside any other option.
TEST(StatsOption, IsParsedAsASwitch) {
  const std::vector<StatsCase> cases{
      {{"quillfen", "--headless"}, true, false},
      {{"quillfen", "--stats"}, true, true},
      {{"quillfen", "--headless", "--stats", "--frames", "5"}, true, true},
      {{"quillfen", "--stats", "--stats"}, true, true},
      {{"quillfen", "--stats=1"}, false, false},
  };
  for (const StatsCase& c : cases) {
    std::vector<std::string> words = c.args;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    qf::app::PlayOptions options;
    std::string error;
    const bool ok =
        qf::app::ParsePlayOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    EXPECT_EQ(ok, c.ok) << c.args.back() << ": " << error;
    if (ok) {
      EXPECT_EQ(options.stats, c.stats) << c.args.back();
    }
  }
}

// When the app ends, --stats logs one line with the frame time and the draw calls per second of
// play (the simulated clock's seconds headless); without it, no such line.
TEST_F(PlayOptions, StatsLogsFrameTimeAndDrawCallsWhenTheAppEnds) {
  const RunResult with = Play("--headless --offline --seed 3 --frames 120 --stats");
  ASSERT_EQ(with.exitCode, 0) << with.output;
  const std::string log = Read(dir / "data" / "quillfen.log");
  EXPECT_EQ(Occurrences(log, "Stats: "), 1) << log;
  std::smatch m;
  const std::regex line(
      "Stats: 120 frames, 2\\.0 s of play: frame time mean [0-9]+\\.[0-9]{2} ms, p99 "
      "[0-9]+\\.[0-9]{2} ms; ([0-9]+) draw calls per second \\(([0-9]+\\.[0-9]) per frame\\)\n");
  ASSERT_TRUE(std::regex_search(log, m, line)) << log;
  EXPECT_GT(std::stoi(m[1].str()), 0) << m[0];
  EXPECT_EQ(Occurrences(with.output, "Stats: "), 0) << with.output;

  const RunResult verbose = Play("--headless --offline --seed 3 --frames 30 --stats --verbose");
  ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
  EXPECT_EQ(Occurrences(verbose.output, "Stats: 30 frames"), 1) << verbose.output;

  const RunResult without = Play("--headless --offline --seed 3 --frames 30");
  ASSERT_EQ(without.exitCode, 0) << without.output;
  EXPECT_EQ(Occurrences(Read(dir / "data" / "quillfen.log"), "Stats: "), 0);
}

TEST(StatsOption, IsListedByHelp) {
  const RunResult r = qftest::RunCommand(std::string("'") + QF_BINARY_DIR + "/quillfen' --help");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("  --stats "), std::string::npos) << r.output;
}

}  // namespace
