// `quillfen balance` run as a designer runs it: its runs are the simulator's runs, the number of
// workers changes nothing in the report, a tuning file changes the runs without touching the
// shipped assets, bad input is one line and writes nothing, and the progress bar shows only on
// a terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// The dropper's gap table with every gap half a metre wider.
constexpr const char* WideGaps = R"({"dropper.json": {"platformDistances": [
  {"lowerRangeChance": 0.7, "lowerRangeMin": 2.3, "lowerRangeMax": 2.6, "upperRangeMin": 2.6, "upperRangeMax": 2.9},
  {"lowerRangeChance": 0.6, "lowerRangeMin": 2.3, "lowerRangeMax": 2.6, "upperRangeMin": 2.6, "upperRangeMax": 2.95},
  {"lowerRangeChance": 0.55, "lowerRangeMin": 2.3, "lowerRangeMax": 2.55, "upperRangeMin": 2.55, "upperRangeMax": 2.9},
  {"lowerRangeChance": 0.5, "lowerRangeMin": 2.3, "lowerRangeMax": 2.5, "upperRangeMin": 2.5, "upperRangeMax": 2.9}]}})";

// The jumper's gap table with every gap half a metre wider.
constexpr const char* WideJumperGaps = R"({"jumper.json": {"generator": {
  "minPlatformDistances": [1.3, 1.7, 2.1, 2.5], "maxPlatformDistances": [2.3, 2.7, 3.1, 3.5]}}})";

class BalanceCommand : public ::testing::Test {
 protected:
  qftest::TempDir dir;
  BalanceCommand() { fs::create_directories(dir / "tmp"); }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name) << text;
  }
  static std::string Binary() { return std::string(QF_BINARY_DIR) + "/quillfen"; }
  // The command's stdout and stderr together; its temporary files go to dir/tmp.
  qftest::RunResult Run(const std::string& command, const std::string& args) const {
    return qftest::RunCommand("cd '" + dir.string() + "' && TMPDIR='" + (dir / "tmp").string() +
                              "' SDL_AUDIODRIVER=dummy '" + Binary() + "' " + command + " " + args +
                              " 2>&1");
  }
  json Summary(const std::string& out) const {
    return json::parse(qftest::ReadFile(dir / out / "summary.json"));
  }
};

// Every figure but the cost, as bytes.
std::string WithoutCost(const fs::path& file) {
  ordered_json j = ordered_json::parse(qftest::ReadFile(file));
  j.erase("cost");
  return j.dump(2);
}

TEST_F(BalanceCommand, ItsRunsAreTheSimulatorsRunsAndTheWorkerCountChangesNothing) {
  const std::string common = "--runs 6 --runs-per-player 3 --seed 21 --max-seconds 90";
  const qftest::RunResult three = Run("balance", common + " --workers 3 --out three");
  ASSERT_EQ(three.exitCode, 0) << three.output;
  // Not a terminal: the progress bar stays away.
  EXPECT_EQ(three.output.find("runs/s"), std::string::npos) << three.output;
  const qftest::RunResult one = Run("balance", common + " --workers 1 --out one");
  ASSERT_EQ(one.exitCode, 0) << one.output;
  EXPECT_EQ(WithoutCost(dir / "three" / "summary.json"), WithoutCost(dir / "one" / "summary.json"));

  const json report = Summary("three");
  EXPECT_EQ(report["cost"]["workers"], 3);
  EXPECT_EQ(report["options"]["modes"], json::parse(R"(["jumper", "dropper"])"));
  int deaths = 0;
  for (const char* mode : {"jumper", "dropper"}) {
    SCOPED_TRACE(mode);
    const json& runs = report["modes"][mode]["runs"];
    ASSERT_EQ(runs.size(), 6u);
    // Player p plays seeds 21 + 3p .. 21 + 3p + 2 from a fresh record, as the simulator does.
    for (int player = 0; player < 2; ++player) {
      const qftest::RunResult sim =
          Run("sim", std::string("--mode ") + mode + " --runs 3 --seed " +
                         std::to_string(21 + 3 * player) + " --max-seconds 90");
      ASSERT_EQ(sim.exitCode, 0) << sim.output;
      const json simRuns = json::parse(sim.output)["runs"];
      for (int i = 0; i < 3; ++i) {
        const json& s = simRuns[i];
        const json& b = runs[player * 3 + i];
        SCOPED_TRACE(b.dump());
        EXPECT_EQ(b["player"], player);
        EXPECT_EQ(b["indexInPlayer"], i);
        for (const char* key : {"seed", "score", "coins", "seconds", "maxSector", "pickups"})
          EXPECT_EQ(b[key], s[key]) << key;
        EXPECT_EQ(b["questsCompleted"], s["quests"]["completed"]);
        EXPECT_EQ(b["questLevel"], s["quests"]["levelAfter"]);
        if (s["death"] == "timeout") {
          EXPECT_EQ(b["death"], "timeout");
        } else {
          ++deaths;
          EXPECT_TRUE(b["death"] == "gas" || b["death"] == "bee");
          // A bee's death needs a bee hit.
          if (b["death"] == "bee") {
            EXPECT_GT(s["beeHits"].get<int>(), 0);
          }
        }
        // The seconds of the sectors reached add up to the run's.
        ASSERT_EQ(b["sectorSeconds"].size(), b["maxSector"].get<size_t>() + 1);
        double total = 0.0;
        for (const json& t : b["sectorSeconds"]) total += t.get<double>();
        EXPECT_NEAR(total, b["seconds"].get<double>(), 0.01);
      }
    }
    // The median run's timeline covers it every half second.
    const json& median = report["modes"][mode]["medianRun"];
    const json& timeline = median["timeline"];
    ASSERT_FALSE(timeline.empty());
    double seconds = 0.0;
    for (const json& r : runs)
      if (r["seed"] == median["seed"]) seconds = r["seconds"].get<double>();
    EXPECT_NEAR(timeline.back()["t"].get<double>(), seconds, 0.51);
    EXPECT_NEAR(timeline[1]["t"].get<double>() - timeline[0]["t"].get<double>(), 0.5, 0.02);
  }
  EXPECT_GT(deaths, 0) << "no run ended by the hazard: the death causes went untested";
}

struct TuningCase {
  const char* name;
  const char* mode;   // the mode the file tunes; the report plays only it
  const char* other;  // the mode left out
  const char* file;   // the shipped asset the file overlays
  const char* set;    // the tuning file
};

class BalanceTuning : public BalanceCommand, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(BalanceTuning, ATuningFileChangesTheRunsAndTheShippedAssetsStay) {
  const TuningCase& c = GetParam();
  const fs::path shipped = fs::path(QF_SOURCE_DIR) / "assets" / c.file;
  const std::string before = qftest::ReadFile(shipped);
  Write("wide.json", c.set);
  const std::string common =
      std::string("--mode ") + c.mode + " --runs 4 --seed 3 --max-seconds 120";
  const qftest::RunResult plain = Run("balance", common + " --out plain");
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  const qftest::RunResult wide =
      Run("balance", common + " --set wide.json --compare plain --out wide");
  ASSERT_EQ(wide.exitCode, 0) << wide.output;

  const json a = Summary("plain"), b = Summary("wide");
  EXPECT_EQ(b["options"]["sets"], json::parse(R"(["wide.json"])"));
  EXPECT_FALSE(b["modes"].contains(c.other));
  std::vector<int> plainScores, wideScores;
  for (const json& r : a["modes"][c.mode]["runs"]) plainScores.push_back(r["score"]);
  for (const json& r : b["modes"][c.mode]["runs"]) wideScores.push_back(r["score"]);
  ASSERT_EQ(wideScores.size(), 4u);
  EXPECT_NE(plainScores, wideScores);
  EXPECT_EQ(qftest::ReadFile(shipped), before);
  // The page of the second report draws the first under it, named by its folder.
  const std::string page = qftest::ReadFile(dir / "wide" / "index.html");
  EXPECT_NE(page.find("</html>"), std::string::npos);
  EXPECT_NE(page.find("plain"), std::string::npos);
  EXPECT_EQ(qftest::ReadFile(dir / "plain" / "index.html").find("plain"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the tuned copy of the assets was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BalanceTuning,
    ::testing::Values(TuningCase{"DropperGaps", "dropper", "jumper", "dropper.json", WideGaps},
                      TuningCase{"JumperGaps", "jumper", "dropper", "jumper.json", WideJumperGaps}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadInput {
  const char* name;
  const char* args;     // after "balance"; files named here are made by the fixture
  const char* message;  // a part of the one line on stderr
};

class BalanceBadInput : public BalanceCommand, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BalanceBadInput, IsOneLineAndWritesNothing) {
  Write("typo.json", R"({"dropper.json": {"platformDistances": [{"lowerRangeChanse": 0.7}]}})");
  Write("type.json", R"({"jumper.json": {"physics": {"gravity": "strong"}}})");
  Write("short.json", R"({"dropper.json": {"platformDistances": [{"lowerRangeChance": 0.7}]}})");
  Write("backwards.json",
        R"({"jumper.json": {"generator": {"minPlatformDistances": [0.8, 2.5, 1.6, 2.0]}}})");
  Write("file.json", R"({"dropers.json": {}})");
  Write("broken.json", R"({"jumper.json": {"physics": )");
  Write("huge.json", R"({"jumper.json": {"physics": {"gravity": 22e2222}}})");
  fs::create_directories(dir / "notreport");
  Write("notreport/summary.json", R"({"tool": "something else", "version": 1})");
  fs::create_directories(dir / "hollow");
  Write("hollow/summary.json", R"({"tool": "quillfen balance", "version": 1})");
  // A later --out wins, so a case may name its own.
  const std::string args = std::string("--out report/inner ") + GetParam().args;
  const qftest::RunResult r =
      qftest::RunCommand("cd '" + dir.string() + "' && TMPDIR='" + (dir / "tmp").string() + "' '" +
                         Binary() + "' balance " + args + " 2>&1 >/dev/null");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_EQ(r.output.rfind("quillfen balance: ", 0), 0u) << r.output;
  EXPECT_EQ(qftest::Occurrences(r.output, "\n"), 1) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir / "report"));
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceBadInput,
    ::testing::Values(
        BadInput{"NoRuns", "--seed 1", "--runs is required"},
        BadInput{"NoSeed", "--runs 3", "--seed is required"},
        BadInput{"ZeroRuns", "--runs 0 --seed 1", "--runs needs a count from 1 to 100000"},
        BadInput{"NegativeSeed", "--runs 3 --seed -4", "--seed needs a non-negative integer"},
        BadInput{"UnknownMode", "--runs 3 --seed 1 --mode walker", "mode walker cannot be played"},
        BadInput{"NoSuchDay", "--runs 3 --seed 1 --date 2027-02-29",
                 "--date needs a calendar date"},
        BadInput{"LooseDate", "--runs 3 --seed 1 --date 2027-1-5", "--date needs a calendar date"},
        BadInput{"ZeroSeconds", "--runs 3 --seed 1 --max-seconds 0", "--max-seconds needs"},
        BadInput{"WordSeconds", "--runs 3 --seed 1 --max-seconds long", "--max-seconds needs"},
        BadInput{"ZeroPerPlayer", "--runs 3 --seed 1 --runs-per-player 0", "--runs-per-player"},
        BadInput{"ZeroWorkers", "--runs 3 --seed 1 --workers 0", "--workers needs"},
        BadInput{"UnknownOption", "--runs 3 --seed 1 --fast", "unknown option --fast"},
        BadInput{"MissingSetFile", "--runs 3 --seed 1 --set none.json",
                 "--set none.json: the file cannot be read"},
        BadInput{"SetNotJson", "--runs 3 --seed 1 --set broken.json",
                 "--set broken.json: not valid JSON (parse error at line 1"},
        BadInput{"SetNumberPastADouble", "--runs 3 --seed 1 --set huge.json",
                 "--set huge.json: not valid JSON (number overflow parsing '22e2222')"},
        BadInput{"SetUnknownFile", "--runs 3 --seed 1 --set file.json",
                 "--set file.json: dropers.json: no such asset file"},
        BadInput{
            "SetUnknownKey", "--runs 3 --seed 1 --set typo.json",
            "--set typo.json: dropper.json: platformDistances[0].lowerRangeChanse: no such key"},
        BadInput{
            "SetWrongType", "--runs 3 --seed 1 --set type.json",
            "--set type.json: jumper.json: physics.gravity: a string, but the shipped value is "
            "a number"},
        BadInput{"SetFailsTheStartUpCheck", "--runs 3 --seed 1 --set short.json",
                 "--set short.json: the tuned assets fail the start-up check: dropper.json: "},
        BadInput{"SetJumperGapsBackwards", "--runs 3 --seed 1 --set backwards.json",
                 "--set backwards.json: the tuned assets fail the start-up check: jumper.json: "
                 "jumper tuning: generator.minPlatformDistances[1] (2.5) lies above "
                 "maxPlatformDistances[1] (2.2)"},
        BadInput{"LaterSetIsCheckedToo", "--runs 3 --seed 1 --set short.json --set typo.json",
                 "--set typo.json: dropper.json: platformDistances[0].lowerRangeChanse"},
        BadInput{"CompareWithoutReport", "--runs 3 --seed 1 --compare nowhere",
                 "--compare nowhere: nowhere/summary.json cannot be read"},
        BadInput{"CompareWithAnotherFile", "--runs 3 --seed 1 --compare notreport",
                 "--compare notreport: summary.json is not a version 1 report of quillfen balance"},
        BadInput{"CompareWithAHollowReport", "--runs 3 --seed 1 --compare hollow",
                 "--compare hollow: "},
        BadInput{"OutIsAFile", "--runs 3 --seed 1 --out typo.json",
                 "--out typo.json: it is a file"}),
    [](const auto& info) { return std::string(info.param.name); });

// The command on a terminal of its own (a pseudo-terminal this test reads).
struct OnTerminal {
  pid_t pid = -1;
  int master = -1;
  std::string seen;

  OnTerminal(const fs::path& tmp, std::vector<std::string> args) {
    pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid != 0) return;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const std::string binary = std::string(QF_BINARY_DIR) + "/quillfen";
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ~OnTerminal() {
    if (master >= 0) ::close(master);
  }
  // Reads until `text` shows (true) or the terminal closes (false); an empty `text` reads to the
  // end.
  bool ReadUntil(const std::string& text) {
    char buffer[4096];
    while (text.empty() || seen.find(text) == std::string::npos) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0) {
        seen.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return false;  // EIO once the command and its workers have closed the terminal
    }
    return true;
  }
  // Reads to the end and answers the exit code (-1: it did not exit).
  int Wait() {
    ReadUntil("");
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// On a terminal the bar shows the runs done of all, the rate and the time left, and ends on the
// whole count.
TEST_F(BalanceCommand, OnATerminalTheProgressBarCountsTheRuns) {
  OnTerminal t(dir / "tmp",
               {"balance", "--mode", "jumper", "--runs", "4", "--runs-per-player", "2", "--seed",
                "2", "--max-seconds", "20", "--out", (dir / "report").string()});
  ASSERT_GE(t.pid, 0);
  ASSERT_EQ(t.Wait(), 0) << t.seen;
  EXPECT_NE(t.seen.find("\r["), std::string::npos) << t.seen;
  EXPECT_NE(t.seen.find("] 4/4 runs"), std::string::npos) << t.seen;
  EXPECT_NE(t.seen.find(" runs/s "), std::string::npos) << t.seen;
  EXPECT_NE(t.seen.find(" left"), std::string::npos) << t.seen;
  EXPECT_TRUE(fs::exists(dir / "report" / "summary.json"));
}

// Interrupted while it plays (the bar has shown), it stops its workers and leaves nothing: no
// report folder, no tuned copy of the assets.
TEST_F(BalanceCommand, AnInterruptStopsThePlayAndLeavesNothing) {
  Write("wide.json", WideGaps);
  OnTerminal t(dir / "tmp",
               {"balance", "--runs", "5000", "--seed", "2", "--set", (dir / "wide.json").string(),
                "--out", (dir / "report" / "inner").string()});
  ASSERT_GE(t.pid, 0);
  ASSERT_TRUE(t.ReadUntil("\r[")) << t.seen;
  ::kill(t.pid, SIGINT);
  EXPECT_EQ(t.Wait(), 130) << t.seen;
  EXPECT_NE(t.seen.find("quillfen balance: interrupted; nothing was written"), std::string::npos)
      << t.seen;
  EXPECT_FALSE(fs::exists(dir / "report"));
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

}  // namespace
