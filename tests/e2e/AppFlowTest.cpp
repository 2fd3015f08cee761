// The whole app as a player meets it: the real binary, headless and offline, driven by UI
// scripts against the names of the run screens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/RunCommand.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

using qftest::RunResult;

using qftest::Occurrences;

class AppFlow : public ::testing::Test {
 protected:
  AppFlow() { fs::create_directories(dir / "data"); }

  RunResult Play(const std::string& script, const std::string& extra = "") {
    const fs::path file = dir / "run.script";
    std::ofstream(file) << script;
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR +
                            "/quillfen' --headless --offline --seed 3 " + extra + " --script '" +
                            file.string() + "' --data-dir '" + (dir / "data").string() + "' 2>&1";
    return qftest::RunCommand(cmd);
  }

  // The whole log of the last run, which the terminal shows only the problems of.
  std::string LogFile() const {
    std::ifstream in(dir / "data" / "quillfen.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string Prefs() const {
    std::ifstream in(dir / "data" / "prefs.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The stored record's value of an XML element, or "" when none is stored.
  std::string Stored(const std::string& element) const {
    return qftest::StoredValue(Prefs(), element);
  }

  qftest::TempDir dir;
};

// A run that ends: play, let the gas catch the dog, let the respawn offer run out, continue.
const char* RunToTheDeathScreen =
    "tap PlayButton\n"
    "wait-visible SessionPanel 5\n"
    "expect-hidden MenuPanel\n"
    "wait-visible RespawnPanel 240\n"
    "expect-hidden SessionPanel\n"
    "wait-real 5.5\n"
    "expect-hidden RespawnPanel\n"
    "expect-visible DeathPanel\n";

TEST_F(AppFlow, FirstLaunchShowsTheOnboardingAndStoresANewSave) {
  const RunResult r = Play(
      "wait-visible LoadingScreen 5\n"
      "wait-visible OnboardingPanel 30\n"
      "expect-hidden MenuPanel\n"
      "tap OnboardingCloseButton\n"
      "wait-visible MenuPanel 5\n"
      "expect-hidden OnboardingPanel\n"
      "expect-text MenuHighscoreText 0\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Occurrences(LogFile(), "No save file found, creating a new one!"), 1) << LogFile();
  EXPECT_EQ(Stored("tutorialDone"), "false");
  EXPECT_EQ(Stored("highscore"), "0");
}

TEST_F(AppFlow, ARunEndsOnTheDeathScreenAndASecondLaunchShowsItsHighScore) {
  const RunResult first = Play(std::string("wait-visible OnboardingPanel 30\n"
                                           "tap OnboardingCloseButton\n"
                                           "wait-visible MenuPanel 5\n"
                                           "autoplay on\n") +
                               RunToTheDeathScreen +
                               "tap ContinueButton\n"
                               "wait-visible MenuPanel 10\n"
                               "expect-hidden DeathPanel\n"
                               "expect-hidden OnboardingPanel\n"
                               "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string best = Stored("highscore");
  ASSERT_FALSE(best.empty());
  EXPECT_NE(best, "0");
  EXPECT_EQ(Stored("tutorialDone"), "true");

  const RunResult second = Play(
      "wait-visible MenuPanel 30\n"
      "expect-hidden OnboardingPanel\n"
      "expect-text MenuHighscoreText " +
      best +
      "\n"
      "quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Occurrences(LogFile(), "No save file found"), 0) << LogFile();
}

// PLAY tapped in the very frame the menu shows, while the loading screen only begins to fade: the
// loading screen still goes within its half-second fade, also when the run is paused at once
// (the game time stands still then), and the run's screens beneath take the taps.
TEST_F(AppFlow, PlayTappedAsTheMenuShowsLeavesNoLoadingScreenOverTheRun) {
  const RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string returning = [&] {
    std::string prefs = Prefs();
    EXPECT_TRUE(qftest::SetStoredValues(prefs, {{"tutorialDone", "true"},
                                                {"ferngrovePopupShown", "true"},
                                                {"highscore", "100000000"},
                                                {"coins", "1000"},
                                                {"boostCount", "0"}}));
    return prefs;
  }();
  const std::string start =
      "wait-visible MenuPanel 30\n"
      "tap PlayButton\n"
      "expect-visible LoadingScreen\n";
  struct Case {
    const char* name;
    std::string script;
    bool boosterBought;
  };
  const Case cases[] = {
      {"the booster bought at once",
       start + "wait-hidden LoadingScreen 1\n"
               "wait-visible SessionEffectsUIBoostElementButton 5\n"
               "tap SessionEffectsUIBoostElementButton\n"
               "expect-hidden SessionEffectsUIBoostElementButton\n"
               "expect-hidden LoadingScreen\n"
               "quit\n",
       true},
      {"paused at once",
       start + "tap PauseButton\n"
               "wait-visible PausePanel 5\n"
               "wait-hidden LoadingScreen 1\n"
               "tap ResumeButton\n"
               "expect-hidden PausePanel\n"
               "quit\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / "data" / "prefs.json", std::ios::binary | std::ios::trunc) << returning;
    const RunResult r = Play(c.script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string stored = Stored("coins");
    ASSERT_FALSE(stored.empty());
    const int coins = std::stoi(stored);
    if (c.boosterBought) {
      EXPECT_TRUE(coins >= 900 && coins < 1000) << coins;  // the price, and a few coins of the run
    } else {
      EXPECT_GE(coins, 1000);
    }
    EXPECT_EQ(Stored("boostCount"), "0");
  }
}

TEST_F(AppFlow, PauseAndResumeCountDownThreeSecondsOfRealTime) {
  const RunResult r = Play(
      "wait-visible OnboardingPanel 30\n"
      "tap OnboardingCloseButton\n"
      "wait-visible MenuPanel 5\n"
      "tap PlayButton\n"
      "wait-visible PauseButton 5\n"
      "wait 1\n"
      "tap PauseButton\n"
      "wait-visible PausePanel 2\n"
      "expect-hidden SessionPanel\n"
      "tap ResumeButton\n"
      "expect-hidden PausePanel\n"
      "expect-visible SessionPanel\n"
      "expect-text CountdownText 3\n"
      "wait-real 0.5\n"
      "expect-text CountdownText 3\n"
      "wait-real 1\n"
      "expect-text CountdownText 2\n"
      "wait-real 1\n"
      "expect-text CountdownText 1\n"
      "wait-real 1\n"
      "expect-hidden CountdownText\n"
      "wait 0.5\n"
      "expect-visible SessionPanel\n"
      "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(AppFlow, TheRespawnButtonShowsAnAdThatBringsTheDogBack) {
  const RunResult r =
      Play(std::string("wait-visible OnboardingPanel 30\n"
                       "tap OnboardingCloseButton\n"
                       "wait-visible MenuPanel 5\n"
                       "tap PlayButton\n"
                       "wait-visible RespawnPanel 240\n"
                       "tap RespawnButton\n"
                       "wait-visible AdView 5\n"
                       "expect-visible AdCountdownText\n"
                       "wait-real 5.2\n"
                       "tap AdCloseButton\n"
                       "wait-visible SessionPanel 2\n"
                       "expect-hidden RespawnPanel\n"
                       "wait-real 6\n"
                       "expect-hidden DeathPanel\n"
                       "quit\n"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// With this seed the restart draws the interstitial (chance 0.3): it shows over the fresh menu
// and has to be closed first. (The run's quest draws take from the same random stream, so the
// seed that draws it follows the quest catalogue.)
TEST_F(AppFlow, ContinueStartsAFreshRunFromTheMenu) {
  const RunResult r = Play(std::string("wait-visible OnboardingPanel 30\n"
                                       "tap OnboardingCloseButton\n"
                                       "wait-visible MenuPanel 5\n") +
                               RunToTheDeathScreen +
                               "tap ContinueButton\n"
                               "wait-visible AdView 2\n"
                               "wait-visible AdCloseButton 5\n"
                               "tap AdCloseButton\n"
                               "wait-visible MenuPanel 10\n"
                               "tap PlayButton\n"
                               "wait-visible SessionPanel 5\n"
                               "expect-text ScoreText 0\n"
                               "quit\n",
                           "--seed 7");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace

namespace {

// `autoplay on` hands the tilt to the autopilot: the run outlives the seconds an unsteered dog
// lasts; `autoplay off` gives the tilt back.
TEST_F(AppFlow, ScriptAutoplayKeepsTheRunGoing) {
  const RunResult r = Play(
      "wait-visible OnboardingCloseButton 15\n"
      "tap OnboardingCloseButton\n"
      "wait-visible PlayButton 5\n"
      "tap PlayButton\n"
      "autoplay on\n"
      "wait 20\n"
      "expect-visible SessionPanel\n"
      "expect-hidden DeathPanel\n"
      "autoplay off\n"
      "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace

namespace {

// The score the run's HUD shows in a `dump` file; -1 when it is not visible.
int ShownScore(const fs::path& dump) {
  std::ifstream in(dump);
  const nlohmann::json ui = nlohmann::json::parse(in);
  for (const auto& e : ui)
    if (e["name"] == "ScoreText" && e["visible"].get<bool>() && e["text"].is_string())
      return std::stoi(e["text"].get<std::string>());
  return -1;
}

// `--autoplay` sits out a respawn's rewarded ad until its reward is earned, closes it, and plays
// the run on: the HUD is back and its score climbs.
TEST_F(AppFlow, AutoplayClosesTheRespawnAdOnceTheRewardIsEarned) {
  const fs::path before = dir / "before.json", after = dir / "after.json";
  const RunResult r = Play(
      "wait-visible AdView 600\n"
      "expect-visible AdCloseButton\n"
      "wait-hidden AdView 7\n"
      "wait-visible SessionPanel 2\n"
      "expect-hidden DeathPanel\n"
      "dump " +
          before.string() +
          "\n"
          "wait 3\n"
          "expect-hidden AdView\n"
          "expect-hidden DeathPanel\n"
          "dump " +
          after.string() +
          "\n"
          "quit\n",
      "--autoplay");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const int first = ShownScore(before);
  EXPECT_GE(first, 0);
  EXPECT_GT(ShownScore(after), first);
}

}  // namespace

namespace {

// `dump` lists the screens as a player would find them, and `key space` starts the run from the
// menu through the keyboard, as on desktop.
TEST_F(AppFlow, ScriptDumpShowsTheMenuAndKeySpaceStartsARun) {
  const fs::path dump = dir / "menu.json";
  const RunResult r = Play(
      "wait-visible OnboardingPanel 30\n"
      "tap OnboardingCloseButton\n"
      "wait-visible MenuPanel 5\n"
      "dump " +
      dump.string() +
      "\n"
      "key space\n"
      "wait-visible SessionPanel 5\n"
      "expect-hidden MenuPanel\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dump);
  const nlohmann::json ui = nlohmann::json::parse(in);
  std::map<std::string, nlohmann::json> byName;
  for (const auto& e : ui) byName.emplace(e["name"].get<std::string>(), e);
  ASSERT_TRUE(byName.count("PlayButton")) << ui.dump();
  const nlohmann::json& play = byName["PlayButton"];
  EXPECT_EQ(play["visible"], true);
  EXPECT_EQ(play["interactable"], true);
  const auto rect = play["rect"].get<std::vector<double>>();
  ASSERT_EQ(rect.size(), 4u);
  EXPECT_GE(rect[0], 0);
  EXPECT_GE(rect[1], 0);
  EXPECT_GT(rect[2], 0);
  EXPECT_GT(rect[3], 0);
  EXPECT_LE(rect[0] + rect[2], 540);
  EXPECT_LE(rect[1] + rect[3], 960);
  // Screens not shown yet are listed too, hidden.
  ASSERT_TRUE(byName.count("PausePanel"));
  EXPECT_EQ(byName["PausePanel"]["visible"], false);
  EXPECT_EQ(byName["OnboardingPanel"]["visible"], false);
  EXPECT_EQ(byName["MenuHighscoreText"]["text"], "0");
}

}  // namespace
