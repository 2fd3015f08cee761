// Desktop data folders as phones on one real quillfen-server (`--services remote=URL`): each
// player's best reaches the shared board, and a fresh phone signed in to a player's account
// restores that player's progress from the server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "support/AppProcess.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using qftest::Occurrences;
using qftest::RunResult;

constexpr const char* AccountFile = "services-account.json";

// A data folder stands for a phone, and the phones of a test share one server and its database.
// SetUp has to learn the port first, since Remote puts it in the URL of each launch. Play runs a
// launch to its end; a test that must act on a running app starts it through AppProcess.
class RemoteServicesFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path log = dir / "server.log";
    // Port 0 lets the system choose a free port, so no fixed one can be taken already; the number
    // is then read from the log.
    ASSERT_TRUE(server.Start({std::string(QF_BINARY_DIR) + "/server/quillfen-server", "--listen",
                              "127.0.0.1:0", "--db", "sqlite:" + (dir / "server.db").string()},
                             log));
    // The handshake is the line it prints once it listens (the limit is a safety net).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (port == 0 && std::chrono::steady_clock::now() < limit) {
      const std::string s = qftest::ReadFile(log);
      const size_t at = s.find("listening on 127.0.0.1:");
      // The port counts only once its line is complete, as a half-written 49152 could read as 49.
      // The 23 characters skipped below are the searched text itself.
      if (at != std::string::npos && s.find('\n', at) != std::string::npos)
        port = std::stoi(s.substr(at + 23));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(port, 0) << qftest::ReadFile(log);
  }
  void TearDown() override {
    server.Signal(SIGTERM);
    server.WaitForEnd(std::chrono::seconds(60));
  }

  fs::path Data(const std::string& phone) const { return dir / phone; }
  std::string Remote() const { return "remote=http://127.0.0.1:" + std::to_string(port); }
  // Also writes the script and makes the data folder. A folder that exists is kept, so a phone
  // launched again comes back with its save and account. --offline does not cut off the server
  // that --services names.
  std::vector<std::string> Command(const std::string& phone, const std::string& script, int seed) {
    fs::create_directories(Data(phone));
    const fs::path file = dir / (phone + ".script");
    std::ofstream(file) << script;
    return {std::string(QF_BINARY_DIR) + "/quillfen",
            "--headless",
            "--offline",
            "--seed",
            std::to_string(seed),
            "--script",
            file.string(),
            "--data-dir",
            Data(phone).string(),
            "--services",
            Remote()};
  }
  RunResult Play(const std::string& phone, const std::string& script, int seed = 3) {
    std::string line = "SDL_AUDIODRIVER=dummy";
    for (const std::string& a : Command(phone, script, seed)) line += " '" + a + "'";
    return qftest::RunCommand(line + " 2>&1");
  }
  // The counts in the tests rest on this log covering the latest launch only: c's second launch
  // expects 0 restores after its first one logged 1.
  std::string LogFile(const std::string& phone) const {
    return qftest::ReadFile(Data(phone) / "quillfen.log");
  }
  std::string Stored(const std::string& element, const std::string& phone) const {
    const std::string prefs = qftest::ReadFile(Data(phone) / "prefs.json");
    std::smatch m;
    if (std::regex_search(prefs, m, std::regex("<" + element + ">([^<]*)</" + element + ">")))
      return m[1];
    return "";
  }
  // A parse error does not throw here but yields a value that is no array. The two markers keep a
  // missing dump and a missing element apart from an element whose text is empty.
  static std::string DumpedText(const fs::path& dump, const std::string& name) {
    std::ifstream in(dump);
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (!all.is_array()) return "<no dump>";
    for (const auto& e : all)
      if (e.value("name", "") == name && e["text"].is_string()) return e["text"];
    return "<none>";
  }

  qftest::TempDir dir;
  qftest::AppProcess server;
  int port = 0;
};

// Fits a fresh data folder only, as it begins at the onboarding. It declines the respawn instead
// of sitting the offer out, and stays 3 s more before it quits; the save must be in the log by
// then.
const char* ARunToItsEnd =
    "wait-visible OnboardingPanel 30\n"
    "tap OnboardingCloseButton\n"
    "wait-visible MenuPanel 5\n"
    "tap PlayButton\n"
    "wait-visible SessionPanel 5\n"
    "wait-visible RespawnPanel 240\n"
    "tap DeclineButton\n"
    "wait-visible DeathPanel 5\n"
    "wait 3\n"
    "quit\n";

TEST_F(RemoteServicesFlow, TwoPlayersShareTheBoardAndAFreshPhoneRestoresItsPlayersProgress) {
  // Two players, each on their own phone and account.
  const RunResult a = Play("a", ARunToItsEnd, 3);
  ASSERT_EQ(a.exitCode, 0) << a.output << LogFile("a");
  const RunResult b = Play("b", ARunToItsEnd, 5);
  ASSERT_EQ(b.exitCode, 0) << b.output << LogFile("b");
  const std::string bestA = Stored("highscore", "a"), bestB = Stored("highscore", "b");
  // A fresh save holds 0, so a best of 0 could not prove that the board or the restore carried
  // anything.
  ASSERT_NE(bestA, "0");
  ASSERT_NE(bestB, "0");
  EXPECT_GE(Occurrences(LogFile("a"), "Saved Successfully"), 1) << LogFile("a");
  EXPECT_EQ(Occurrences(LogFile("a"), "A new account was created"), 1) << LogFile("a");
  // The token stays in the account file (the user's alone) and out of every log.
  const nlohmann::json account =
      nlohmann::json::parse(qftest::ReadFile(Data("a") / AccountFile), nullptr, false);
  ASSERT_TRUE(account.is_object()) << qftest::ReadFile(Data("a") / AccountFile);
  const std::string token = account.begin()->value("token", "");
  // Stops the test on an empty token, which find would report at position 0 of whatever text it
  // searches.
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(LogFile("a").find(token), std::string::npos);
  EXPECT_EQ(a.output.find(token), std::string::npos);
  // Read and write for the owner alone, 0600; the mask leaves out the set-id and sticky bits.
  EXPECT_EQ((fs::status(Data("a") / AccountFile).permissions() & fs::perms::all),
            fs::perms::owner_read | fs::perms::owner_write);

  // b's board lists both bests, and b's own.
  const fs::path dump = dir / "board.json";
  const RunResult look = Play("b",
                              "wait-visible MenuPanel 30\n"
                              "wait 1\n"
                              "tap LeaderboardsButton\n"
                              "wait-visible LeaderboardScreenPopup 30\n"
                              "dump " +
                                  dump.string() + "\nquit\n",
                              5);
  ASSERT_EQ(look.exitCode, 0) << look.output << LogFile("b");
  EXPECT_EQ(Occurrences(LogFile("b"), "A new account was created"), 0) << LogFile("b");
  // Which player ranks first depends on the scores, so the rows are compared without their order.
  // A multiset also keeps two equal bests as two entries.
  std::multiset<std::string> shown;
  for (const char* row : {"LeaderboardScreenRow0", "LeaderboardScreenRow1"}) {
    // "<rank>. <score> <date>" (the date in the English form)
    std::smatch m;
    const std::string text = DumpedText(dump, row);
    // For "1. 340 05/06/2027" the group captures 340. The outer parentheses belong to the raw
    // string literal, not to the pattern.
    ASSERT_TRUE(std::regex_match(text, m, std::regex(R"([12]\. (\d+)\s+\d\d/\d\d/\d{4})"))) << text;
    shown.insert(m[1]);
  }
  EXPECT_EQ(shown, (std::multiset<std::string>{bestA, bestB}));
  EXPECT_EQ(DumpedText(dump, "LeaderboardScreenRow2"), "");
  EXPECT_NE(DumpedText(dump, "LeaderboardScreenOwnText").find(bestB), std::string::npos)
      << DumpedText(dump, "LeaderboardScreenOwnText");

  // A fresh phone signed in to a's account (its account file, as a second phone of a's).
  fs::create_directories(Data("c"));
  // Must come before the launch. Only the account is copied: with no save in the folder, the best
  // found there later can only come from the server.
  fs::copy_file(Data("a") / AccountFile, Data("c") / AccountFile);
  qftest::AppProcess c;
  // Play would block until the app ends. The long wait keeps this one running until it gets the
  // signal.
  ASSERT_TRUE(
      c.Start(Command("c", "wait 100000\n", 7), dir / "c.out", {{"SDL_AUDIODRIVER", "dummy"}}));
  // The handshake is the log line of the restore (the limit is a safety net).
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // Running ends the wait early when the app is gone; the assertion after the loop then fails and
  // prints the log.
  while (Occurrences(LogFile("c"), "The cloud save was restored") == 0 &&
         std::chrono::steady_clock::now() < limit && c.Running())
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(Occurrences(LogFile("c"), "The cloud save was restored"), 1) << LogFile("c");
  // Quits as the player would (the script, cut short, makes the exit code 1).
  ASSERT_TRUE(c.Signal(SIGTERM));
  const int status = c.WaitForEnd();
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(Stored("highscore", "c"), bestA);
  EXPECT_EQ(Occurrences(LogFile("c"), "The cloud save was restored"), 1) << LogFile("c");
  EXPECT_EQ(Occurrences(LogFile("c"), "A new account was created"), 0) << LogFile("c");
  // The next launch opens on a's progress and restores nothing again.
  const RunResult again = Play("c",
                               "wait-visible MenuPanel 30\n"
                               "expect-hidden OnboardingPanel\n"
                               "expect-text MenuHighscoreText " +
                                   bestA + "\nquit\n",
                               7);
  ASSERT_EQ(again.exitCode, 0) << again.output << LogFile("c");
  EXPECT_EQ(Occurrences(LogFile("c"), "The cloud save was restored"), 0) << LogFile("c");
}

TEST_F(RemoteServicesFlow, WithoutTheServerTheLeaderboardButtonOffersTheManualSignIn) {
  server.Signal(SIGTERM);
  // The server has to be gone before the app starts, or the app could still reach it; -1 is taken
  // as a server that did not end.
  ASSERT_EQ(server.WaitForEnd(std::chrono::seconds(60)) != -1, true);
  const RunResult r = Play("a",
                           "wait-visible OnboardingPanel 30\n"
                           "tap OnboardingCloseButton\n"
                           "wait-visible MenuPanel 5\n"
                           "tap LeaderboardsButton\n"
                           "wait-visible ServicesAlertPopup 5\n"
                           "expect-hidden LeaderboardScreenPopup\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output << LogFile("a");
  EXPECT_FALSE(fs::exists(Data("a") / AccountFile));
}

}  // namespace
