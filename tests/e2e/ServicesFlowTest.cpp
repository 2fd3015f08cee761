// Ads, consent, game services and the cloud copy as a player meets them: the real binary,
// headless and offline, on the local providers configured by --services and --cloud-dir.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/CloudCopy.h"
#include "support/RunCommand.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using qftest::Occurrences;
using qftest::RunResult;

// Each Play starts a new process of the game, so what passes from one launch to the next goes
// through files: a phone's data folder (prefs.json, quillfen.log, consent.json) and the cloud
// folder that all phones of a test share. The tests run a script, check the exit code, then read
// those files or ask the command-line tool about them.
class ServicesFlow : public ::testing::Test {
 protected:
  // A "phone" is just a subfolder of the test's folder. Launches with the same name are the same
  // device coming back; a new name is a fresh install.
  fs::path Data(const std::string& phone = "a") const { return dir / phone; }

  // Runs the game once and returns when it has ended. The script's own expectations reach the test
  // through the exit code, so callers check that it is 0 before they trust any file. The script
  // file is shared and overwritten by each launch, so launches must follow one another. Paths go
  // to the shell in single quotes and must not contain one; services goes in bare, so it must hold
  // no spaces or shell characters.
  RunResult Play(const std::string& script, const std::string& services = "",
                 const std::string& phone = "a") {
    fs::create_directories(Data(phone));
    const fs::path file = dir / "run.script";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the game opens it.
    std::ofstream(file) << script;
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR +
                      "/quillfen' --headless --offline --seed 3 --script '" + file.string() +
                      "' --data-dir '" + Data(phone).string() + "' --cloud-dir '" +
                      (dir / "cloud").string() + "'";
    // With no spec the flag is left out entirely, because --services without a value is an error
    // (the no_spec case below).
    if (!services.empty()) cmd += " --services " + services;
    return qftest::RunCommand(cmd + " 2>&1");
  }
  // Runs the binary with only the given arguments. Unlike Play it creates no folder and passes no
  // --data-dir, so callers name the folder themselves and quote it for the shell.
  RunResult Tool(const std::string& args) {
    return qftest::RunCommand(std::string("'") + QF_BINARY_DIR + "/quillfen' " + args + " 2>&1");
  }
  // A missing log reads as an empty string, so a count of 0 alone does not prove that the game
  // ran; check the exit code first. The tests count lines per launch, which relies on each launch
  // starting the log afresh.
  std::string LogFile(const std::string& phone = "a") const {
    std::ifstream in(Data(phone) / "quillfen.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The record sits inside prefs.json as <name>value</name> elements, and the first match wins. A
  // missing file, a missing element and an empty element all come back as "". The name is pasted
  // into the pattern unescaped, so it must be free of regex characters.
  std::string Stored(const std::string& element, const std::string& phone = "a") const {
    std::ifstream in(Data(phone) / "prefs.json");
    std::stringstream s;
    s << in.rdbuf();
    std::smatch m;
    // The match holds iterators into this string, so it has to be a named local that outlives the
    // use of m; regex_search does not accept a temporary here.
    const std::string prefs = s.str();
    if (std::regex_search(prefs, m, std::regex("<" + element + ">([^<]*)</" + element + ">")))
      return m[1];
    return "";
  }
  // What the cloud folder holds for the game, as another phone would find it.
  qftest::CloudCopy Cloud() const {
    return qftest::ReadCloudCopy(dir / "cloud", "com.korvane.quillfen.save");
  }
  // Edits the record a phone keeps (its prefs.json).
  void SetStored(const std::string& phone, const std::map<std::string, std::string>& values) {
    // The phone must have been launched before, so that it has a prefs.json, and must not be
    // running now. The file is written only if the edit succeeded. A failed ASSERT leaves this
    // helper but does not stop the test that called it.
    std::string prefs = qftest::ReadFile(Data(phone) / "prefs.json");
    ASSERT_TRUE(qftest::SetStoredValues(prefs, values));
    std::ofstream(Data(phone) / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  }
  // The text an element showed in a `dump` file.
  static std::string DumpedText(const fs::path& dump, const std::string& name) {
    std::ifstream in(dump);
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    // Parsing without exceptions turns a missing or broken dump into a non-array value. The two
    // marker strings keep "no dump" and "no such element" apart from "", which means that the
    // element is there with an empty text.
    if (!all.is_array()) return "<no dump>";
    for (const auto& e : all)
      if (e.value("name", "") == name && e["text"].is_string()) return e["text"];
    return "<none>";
  }

  // GoogleTest builds a new fixture object for each test, so every test begins with its own
  // folder, no phones and an empty cloud.
  qftest::TempDir dir;
};

// Fits only a phone that still gets the onboarding. A phone that has finished a run, restored a
// save or had tutorialDone set goes straight to MenuPanel, and its scripts wait for that instead.
const char* ToTheMenu =
    "wait-visible OnboardingPanel 30\n"
    "tap OnboardingCloseButton\n"
    "wait-visible MenuPanel 5\n";

// Starts from the menu. Nobody steers, so the run ends by itself and the offer appears; the long
// limit leaves room for that.
const char* ToTheRespawnOffer =
    "tap PlayButton\n"
    "wait-visible SessionPanel 5\n"
    "wait-visible RespawnPanel 240\n";

// Both launches ask for consent=required on the same data folder, so what keeps the form away the
// second time is what the first launch stored. The second script still passes through ToTheMenu:
// closing the onboarding without playing a run does not end it for good.
TEST_F(ServicesFlow, TheConsentFormComesBeforeTheLoadingBarEndsAndOnlyOnTheFirstLaunch) {
  const RunResult first = Play(
      "wait-visible ConsentFormAcceptButton 5\n"
      "expect-visible LoadingBarFill\n"
      "wait-real 1\n"
      "tap ConsentFormDeclineButton\n"
      "wait 1\n"
      "expect-hidden ConsentFormPopup\n" +
          std::string(ToTheMenu) + "quit\n",
      "consent=required");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(Occurrences(LogFile(), "Dismissed"), 1) << LogFile();
  EXPECT_TRUE(fs::exists(Data() / "consent.json"));

  const RunResult second = Play(
      "wait-visible LoadingScreen 5\n"
      "wait 3\n"
      "expect-hidden ConsentFormPopup\n" +
          std::string(ToTheMenu) + "expect-hidden ConsentFormPopup\nquit\n",
      "consent=required");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Occurrences(LogFile(), "Dismissed"), 0) << LogFile();
}

// Two launches bracket the limit: at 19 seconds no load may have been asked for, at 21 all of them
// must have been.
TEST_F(ServicesFlow, WithAConsentServiceThatNeverAnswersTheAdsStartAfterTwentySeconds) {
  // With no fill every first load logs its failure: the log shows when the loads were asked.
  ASSERT_EQ(Play("wait 19\nquit\n", "consent=silent,ads-fill=0").exitCode, 0);
  EXPECT_EQ(Occurrences(LogFile(), "ad failed to load, error:"), 0) << LogFile();
  ASSERT_EQ(Play("wait 21\nquit\n", "consent=silent,ads-fill=0").exitCode, 0);
  // With one line per failed load, exactly 4 also means that no slot has logged a second failure
  // by second 21.
  EXPECT_EQ(Occurrences(LogFile(), "ad failed to load, error:"), 4) << LogFile();
}

// The note is checked as hidden before the ad and visible after it, so it is the early close that
// brings it up. SessionPanel must stay hidden, as its return would mean that the run had resumed.
TEST_F(ServicesFlow, ARewardedAdClosedBeforeItsEndGivesNoRespawnAndTheDeclineStillWorks) {
  const RunResult r = Play(std::string(ToTheMenu) + ToTheRespawnOffer +
                           "expect-hidden RespawnUIAdClosedNote\n"
                           "tap RespawnButton\n"
                           "wait-visible AdView 5\n"
                           "expect-visible AdCountdownText\n"
                           "wait-real 2\n"
                           "tap AdCloseButton\n"
                           "expect-hidden AdView\n"
                           "wait-real 1\n"
                           "expect-visible RespawnPanel\n"
                           // The offer says why no respawn came.
                           "expect-visible RespawnUIAdClosedNote\n"
                           "expect-text RespawnUIAdClosedNote Ad closed early: no respawn\n"
                           "expect-hidden SessionPanel\n"
                           "tap DeclineButton\n"
                           "wait-visible DeathPanel 5\n"
                           "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The respawn screen keeps its way out whatever the state of the respawn ad.
struct WayOutCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
  // must be unique within the suite.
  const char* name;
  const char* services;
  // Script steps placed between the tap on the respawn button and the decline. They must end with
  // a newline and leave the offer open with nothing over it.
  const char* afterRespawnTap;
};

class RespawnWayOut : public ServicesFlow, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(RespawnWayOut, TheDeclineLeadsToTheSummary) {
  const RunResult r = Play(std::string(ToTheMenu) + ToTheRespawnOffer + "tap RespawnButton\n" +
                               GetParam().afterRespawnTap +
                               "expect-visible DeclineButton\n"
                               "tap DeclineButton\n"
                               "wait-visible DeathPanel 5\n"
                               "quit\n",
                           GetParam().services);
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The last argument names the tests after their case, for example
// Ads/RespawnWayOut.TheDeclineLeadsToTheSummary/show_failed, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Ads, RespawnWayOut,
    ::testing::Values(
        // The load failed: the alert opens on the respawn button; after it the decline works.
        WayOutCase{"failed", "ads-fill=0",
                   "wait-visible AdErrorAlertOkButton 2\n"
                   "expect-hidden AdView\n"
                   "tap AdErrorAlertOkButton\n"
                   "wait-real 1\n"},
        // The load has not answered: nothing shows, the offer stays.
        WayOutCase{"pending", "ads-latency=600",
                   "wait-real 1\n"
                   "expect-hidden AdView\n"
                   "expect-hidden AdErrorAlertPopup\n"},
        // Showing failed: the slot reloads, the offer stays.
        WayOutCase{"show_failed", "ads-show-fail=1",
                   "wait-real 1\n"
                   "expect-hidden AdView\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares one score in three places: the phone's record, the first row of the screen and the
// tool's JSON. The two launches and the tool share a data folder, which is how the score travels
// between them.
TEST_F(ServicesFlow, ANewHighScoreIsOnTheLeaderboardScreenAndInTheTool) {
  const fs::path dump = dir / "board.json";
  // The score is reported at the death; the board is looked at on the next launch (a restart
  // from the death screen may bring an interstitial or the special offer first).
  const RunResult r = Play(std::string(ToTheMenu) + ToTheRespawnOffer +
                           "tap DeclineButton\n"
                           "wait-visible DeathPanel 5\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const RunResult look = Play(
      "wait-visible MenuPanel 30\n"
      "wait 1\n"
      "tap LeaderboardsButton\n"
      "wait-visible LeaderboardScreenPopup 3\n"
      "dump " +
      dump.string() + "\nquit\n");
  ASSERT_EQ(look.exitCode, 0) << look.output;
  const std::string best = Stored("highscore");
  // Empty would mean that nothing was stored and "0" that the run scored nothing; either would
  // make the comparisons below meaningless.
  ASSERT_NE(best, "");
  ASSERT_NE(best, "0");
  const std::string row = DumpedText(dump, "LeaderboardScreenRow0");
  // rfind from position 0 tests for a prefix. The space after the score matters: without it a best
  // of 12 would also match a row beginning "1. 120".
  EXPECT_EQ(row.rfind("1. " + best + " ", 0), 0u) << row;
  EXPECT_EQ(DumpedText(dump, "LeaderboardScreenRow1"), "");

  const RunResult tool = Tool("leaderboard --mode jumper --data-dir '" + Data().string() + "'");
  ASSERT_EQ(tool.exitCode, 0) << tool.output;
  // Parsed without exceptions, so output that is not JSON fails the next assert with the text in
  // its message instead of throwing.
  const nlohmann::json board = nlohmann::json::parse(tool.output, nullptr, false);
  ASSERT_TRUE(board.is_object()) << tool.output;
  EXPECT_EQ(board["board"], "quillfen_jumper_highscore");
  ASSERT_EQ(board["entries"].size(), 1u);
  EXPECT_EQ(board["entries"][0]["rank"], 1);
  EXPECT_EQ(std::to_string(board["entries"][0]["score"].get<int>()), best);
  // Ten characters is the length of a date such as 2027-03-20; the day itself is not checked.
  EXPECT_EQ(board["entries"][0]["date"].get<std::string>().size(), 10u);

  // The score was made in the other mode, so this board must answer normally with an empty list.
  const RunResult dropper = Tool("leaderboard --mode dropper --data-dir '" + Data().string() + "'");
  ASSERT_EQ(dropper.exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(dropper.output)["entries"].size(), 0u);
}

// The phones have only the cloud folder in common. Phone A waits after its death so that the
// upload finishes before it quits. Phone B has an empty data folder, so a menu with A's score and
// no onboarding can come only from the restore.
TEST_F(ServicesFlow, ProgressOnOnePhoneIsRestoredIntoAFreshSecondOneWhichRestartsIntoItOnce) {
  const RunResult a = Play(std::string(ToTheMenu) + ToTheRespawnOffer +
                           "tap DeclineButton\n"
                           "wait-visible DeathPanel 5\n"
                           "wait 3\n"
                           "quit\n");
  ASSERT_EQ(a.exitCode, 0) << a.output;
  const std::string best = Stored("highscore", "a");
  ASSERT_NE(best, "0");
  EXPECT_GE(Occurrences(LogFile("a"), "Saved Successfully"), 1) << LogFile("a");

  const RunResult b = Play(
      "wait 8\n"
      "wait-visible MenuPanel 30\n"
      "expect-hidden OnboardingPanel\n"
      "expect-text MenuHighscoreText " +
          best + "\nquit\n",
      "", "b");
  ASSERT_EQ(b.exitCode, 0) << b.output << LogFile("b");
  EXPECT_EQ(Stored("highscore", "b"), best);
  // Exactly one: the restart into the restored save must not find the same copy again and restore
  // it a second time.
  EXPECT_EQ(Occurrences(LogFile("b"), "The cloud save was restored"), 1) << LogFile("b");
}

// The signed-in launches play no run, so the entry they put on the board can come only from the
// best kept on the phone.
TEST_F(ServicesFlow, ABestMadeWhileSignedOutReachesTheBoardAtTheNextSignedInLaunch) {
  const RunResult signedOut = Play(std::string(ToTheMenu) + ToTheRespawnOffer +
                                       "tap DeclineButton\n"
                                       "wait-visible DeathPanel 5\n"
                                       "quit\n",
                                   "sign-in=fail");
  ASSERT_EQ(signedOut.exitCode, 0) << signedOut.output;
  const std::string best = Stored("highscore");
  ASSERT_NE(best, "0");
  const std::string board = "leaderboard --mode jumper --data-dir '" + Data().string() + "'";
  ASSERT_EQ(nlohmann::json::parse(Tool(board).output)["entries"].size(), 0u);

  // The first launch delivers the score and the second checks that it is not entered again: the
  // board must hold one entry after each.
  for (int launch = 0; launch < 2; ++launch) {
    const RunResult signedIn = Play("wait-visible MenuPanel 30\nwait 1\nquit\n");
    ASSERT_EQ(signedIn.exitCode, 0) << signedIn.output;
    const RunResult tool = Tool(board);
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const nlohmann::json entries = nlohmann::json::parse(tool.output)["entries"];
    ASSERT_EQ(entries.size(), 1u) << tool.output;
    EXPECT_EQ(std::to_string(entries[0]["score"].get<int>()), best);
  }
}

// The elements of a `dump` file.
nlohmann::json Dumped(const fs::path& dump) {
  std::ifstream in(dump);
  const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
  // An unreadable dump becomes an empty array, so RootsNamed counts 0 and the comparison with 1
  // fails instead of the loop breaking.
  return all.is_array() ? all : nlohmann::json::array();
}

// Compares the whole path, so an element of that name nested under another one is not counted. An
// element without a path counts as no match.
int RootsNamed(const nlohmann::json& dump, const std::string& name) {
  int n = 0;
  for (const auto& e : dump) n += e.value("path", "") == name;
  return n;
}

TEST_F(ServicesFlow, AfterTheRestartIntoARestoredSaveOneMenuShowsItAndItsRunsCount) {
  // This launch only creates prefs.json, so that there is a record to put the coins into.
  ASSERT_EQ(Play("wait-visible OnboardingPanel 30\nquit\n").exitCode, 0);
  std::string prefs = qftest::ReadFile(Data("a") / "prefs.json");
  // Only the coins change. Setting tutorialDone here as well would skip the onboarding that
  // ToTheMenu waits for in the next launch.
  ASSERT_TRUE(qftest::SetStoredValues(prefs, {{"coins", "120"}}));
  std::ofstream(Data("a") / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  const RunResult a = Play(std::string(ToTheMenu) + ToTheRespawnOffer +
                           "tap DeclineButton\n"
                           "wait-visible DeathPanel 5\n"
                           "wait 3\n"
                           "quit\n");
  ASSERT_EQ(a.exitCode, 0) << a.output;
  const std::string best = Stored("highscore", "a");
  ASSERT_NE(best, "0");
  // The run must leave the 120 untouched, since phone B's menu and record are compared with that
  // exact figure.
  ASSERT_EQ(Stored("coins", "a"), "120");

  const fs::path menu = dir / "menu.json";
  const fs::path death = dir / "death.json";
  // Dumps the screen twice in one launch: at the menu after the restore and at the death that ends
  // a run started from it. A leftover scene from before the restart would show up as a second root
  // canvas in either.
  const RunResult b = Play(
      "wait 8\n"
      "wait-visible MenuPanel 30\n"
      "wait 1\n"
      "dump " +
          menu.string() + "\n" + ToTheRespawnOffer +
          "tap DeclineButton\n"
          "wait-visible DeathPanel 5\n"
          "dump " +
          death.string() + "\nquit\n",
      "", "b");
  ASSERT_EQ(b.exitCode, 0) << b.output << LogFile("b");
  ASSERT_EQ(Occurrences(LogFile("b"), "The cloud save was restored"), 1) << LogFile("b");
  // One mode scene: one menu canvas, and it shows the restored record.
  EXPECT_EQ(RootsNamed(Dumped(menu), "Canvas"), 1);
  EXPECT_EQ(DumpedText(menu, "MenuHighscoreText"), best);
  EXPECT_EQ(DumpedText(menu, "CoinsText"), "120");
  // The run started from that menu is the one that counts.
  EXPECT_EQ(RootsNamed(Dumped(death), "Canvas"), 1);
  const std::string score = DumpedText(death, "DeathScoreText");
  EXPECT_GT(std::atoi(score.c_str()), 0) << score;
  EXPECT_EQ(Stored("coins", "b"), "120");
}

// No wait follows the toggle, so the change has to reach the cloud folder on the way out of the
// game. Play returns after the process has ended, so the copy read here is the final one.
TEST_F(ServicesFlow, MusicSwitchedOffJustBeforeQuittingIsOffInTheCloudToo) {
  const RunResult r = Play(std::string(ToTheMenu) +
                           "wait 2\n"
                           "tap SettingsButton\n"
                           "wait-visible SettingsPopupPopup 5\n"
                           "wait-real 0.6\n"
                           "tap SettingsMusicToggle\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("music"), "false");
  const qftest::CloudCopy copy = Cloud();
  ASSERT_TRUE(copy.readable) << LogFile();
  EXPECT_EQ(qftest::StoredValue(copy.text, "music"), "false");
}

// Starts from the menu with enough coins and leaves the shop open, so further purchases need only
// another tap on the buy button.
const char* BuyABooster =
    "tap ShopButton\n"
    "wait-visible ShopPopupPopup 5\n"
    "wait 1\n"
    "tap ShopBuyBoosterButton\n"
    "wait 3\n";  // the purchase's upload is committed

// Three phones on one account: the copy played longest stays in the cloud, whichever phone
// wrote last, and a new phone gets it.
TEST_F(ServicesFlow, APhonePlayedLongerKeepsItsPurchasesInTheCloudAgainstALaterShorterOne) {
  ASSERT_EQ(Play("wait-visible OnboardingPanel 30\nquit\n").exitCode, 0);
  // The two flags let the scripts wait for the menu directly. The 5000 coins have to pay for all
  // 40 boosters phone A buys, which is 125 each on average.
  SetStored("a", {{"tutorialDone", "true"}, {"ferngrovePopupShown", "true"}, {"coins", "5000"}});
  const RunResult a1 = Play(std::string("wait-visible MenuPanel 30\n") + BuyABooster + "quit\n");
  ASSERT_EQ(a1.exitCode, 0) << a1.output;
  ASSERT_EQ(qftest::StoredValue(Cloud().text, "boostCount"), "1") << LogFile("a");

  // Phone B restores that copy and goes on from it for a short while.
  const RunResult b1 = Play(
      "wait 8\n"
      "wait-visible MenuPanel 30\n"
      "expect-hidden OnboardingPanel\n"
      "quit\n",
      "", "b");
  ASSERT_EQ(b1.exitCode, 0) << b1.output << LogFile("b");
  // B has to start from A's one booster: the 2 expected of it at the end is this one plus the one
  // it buys itself.
  ASSERT_EQ(Stored("boostCount", "b"), "1");

  // Phone A plays on for a long time and buys 39 more boosters.
  std::string a2 = "wait-visible MenuPanel 30\nwait 20\n" + std::string(BuyABooster);
  // BuyABooster makes the first purchase and the loop runs for i = 1 to 38, so this launch buys
  // 39; with the earlier one that makes 40.
  for (int i = 1; i < 39; ++i) a2 += "tap ShopBuyBoosterButton\nwait 0.2\n";
  // The long wait widens the gap in play time. A's script waits add up to 20 + 1 + 3 + 38 x 0.2 +
  // 40 = 71.6 seconds, against 8 for B's first launch and 4 for its second.
  a2 += "wait 40\nquit\n";
  const RunResult a2Run = Play(a2);
  ASSERT_EQ(a2Run.exitCode, 0) << a2Run.output;
  ASSERT_EQ(Stored("boostCount", "a"), "40");
  ASSERT_EQ(qftest::StoredValue(Cloud().text, "boostCount"), "40") << LogFile("a");

  // Phone B, which never saw those purchases, plays a little more and writes last.
  const RunResult b2 =
      Play(std::string("wait-visible MenuPanel 30\n") + BuyABooster + "quit\n", "", "b");
  ASSERT_EQ(b2.exitCode, 0) << b2.output;
  EXPECT_EQ(Stored("boostCount", "b"), "2");  // B's own progress stays on B
  // The log shows that B did compare its copy with the cloud's and gave way. Without this line, an
  // unchanged cloud could also mean that B never tried to upload.
  EXPECT_GE(Occurrences(LogFile("b"), "was played longer"), 1) << LogFile("b");
  EXPECT_EQ(qftest::StoredValue(Cloud().text, "boostCount"), "40");

  // A new phone C starts from A's copy, purchases included.
  const RunResult c = Play("wait 8\nwait-visible MenuPanel 30\nquit\n", "", "c");
  ASSERT_EQ(c.exitCode, 0) << c.output << LogFile("c");
  EXPECT_EQ(Stored("boostCount", "c"), "40") << LogFile("c");
  // C takes the copy once and does not restore it again after its restart.
  EXPECT_EQ(Occurrences(LogFile("c"), "The cloud save was restored"), 1) << LogFile("c");
}

// With sign-in=fail the sign-in at launch fails, while the one asked for from the alert succeeds.
// The same button is tapped before and after it, so the only difference is the sign-in: first the
// alert opens, then the board.
TEST_F(ServicesFlow, WithoutSignInTheLeaderboardButtonOpensTheAlertWhoseSignInWorks) {
  const RunResult r = Play(std::string(ToTheMenu) +
                               "tap LeaderboardsButton\n"
                               "wait-visible ServicesAlertPopup 2\n"
                               "expect-hidden LeaderboardScreenPopup\n"
                               "tap ServicesAlertManualSignInButton\n"
                               "wait 1\n"
                               "expect-hidden ServicesAlertPopup\n"
                               "tap LeaderboardsButton\n"
                               "wait-visible LeaderboardScreenPopup 3\n"
                               "expect-hidden ServicesAlertPopup\n"
                               "quit\n",
                           "sign-in=fail");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// args is the rest of the command line, passed to the shell as written, and says is a piece of the
// message that must appear, so the full wording stays free to change.
struct BadArgs {
  const char* name;
  const char* args;
  const char* says;
};

class ServicesBadArgs : public ServicesFlow, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(ServicesBadArgs, ExitOneWithOneLine) {
  const RunResult r = Tool(GetParam().args);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
  // Tool merges stdout and stderr, so one newline means one complete line across both, with no
  // usage text or second error after it.
  EXPECT_EQ(Occurrences(r.output, "\n"), 1) << r.output;
}

// The cases cover values out of range, unknown keys, empty values and flags that end the line
// without their value. /dev/null serves as a path that exists but is not a folder, so that case
// needs no setup.
INSTANTIATE_TEST_SUITE_P(
    Args, ServicesBadArgs,
    ::testing::Values(BadArgs{"fill", "--headless --frames 1 --services ads-fill=2", "ads-fill=2"},
                      BadArgs{"key", "--headless --frames 1 --services nope=1", "unknown key"},
                      BadArgs{"consent", "--headless --frames 1 --services consent=", "silent"},
                      BadArgs{"no_spec", "--headless --frames 1 --services", "--services"},
                      BadArgs{"remote_in_the_clear",
                              "--headless --frames 1 --services remote=http://games.example.org",
                              "needs https://"},
                      BadArgs{"remote_origin", "--headless --frames 1 --services remote=origin",
                              "no origin"},
                      BadArgs{"cloud", "--headless --frames 1 --cloud-dir", "--cloud-dir"},
                      BadArgs{"board_mode", "leaderboard --mode sideways", "jumper or dropper"},
                      BadArgs{"board_none", "leaderboard", "--mode is missing"},
                      BadArgs{"board_extra", "leaderboard --mode jumper --top 3", "--top"},
                      BadArgs{"board_dir", "leaderboard --mode jumper --data-dir", "needs a value"},
                      BadArgs{"board_dir_a_file", "leaderboard --mode jumper --data-dir /dev/null",
                              "--data-dir needs a folder, but \"/dev/null\" is a file"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file holds valid JSON of the wrong shape, an array, so it is the structure that has to be
// rejected. The message must name the file.
TEST_F(ServicesFlow, TheToolNamesAMalformedBoardFile) {
  // The game never runs in this test and Tool creates no folders, so the data folder has to be
  // made by hand.
  fs::create_directories(Data());
  std::ofstream(Data() / "leaderboards.json") << "[1, 2]";
  const RunResult r = Tool("leaderboard --mode jumper --data-dir '" + Data().string() + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("leaderboards.json"), std::string::npos) << r.output;
}

}  // namespace
