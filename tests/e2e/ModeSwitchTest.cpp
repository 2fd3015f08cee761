// The menu's mode switch and a run of each mode, as a player meets them: the real binary,
// headless and offline, driven by UI scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

class ModeSwitch : public ::testing::Test {
 protected:
  ModeSwitch() { fs::create_directories(dir / "data"); }

  RunResult Play(const std::string& script) {
    const fs::path file = dir / "run.script";
    std::ofstream(file) << script;
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR +
                            "/quillfen' --headless --offline --seed 5 --script '" + file.string() +
                            "' --data-dir '" + (dir / "data").string() + "' 2>&1";
    return qftest::RunCommand(cmd);
  }

  std::string Stored(const std::string& element) const {
    return qftest::StoredValue(qftest::ReadFile(dir / "data" / "prefs.json"), element);
  }

  qftest::TempDir dir;
};

const char* FirstMenu =
    "wait-visible OnboardingPanel 30\n"
    "tap OnboardingCloseButton\n"
    "wait-visible MenuPanel 5\n";
// Until a first run has ended, every mode scene opens on the onboarding.
const char* CloseOnboarding =
    "wait-visible OnboardingCloseButton 10\n"
    "tap OnboardingCloseButton\n"
    "wait-visible MenuPanel 5\n";

// The jumper menu offers the dropper and the dropper menu the jumper; the button names the mode
// on and the one it switches to.
const char* InJumper =
    "expect-visible ChangeToDropperGameModeButton\n"
    "expect-hidden ChangeToJumperGameModeButton\n"
    "expect-text ChangeToDropperGameModeButtonCurrent Mode: Jumper\n"
    "expect-text ChangeToDropperGameModeButtonLabel Switch to Dropper\n";
const char* InDropper =
    "expect-visible ChangeToJumperGameModeButton\n"
    "expect-hidden ChangeToDropperGameModeButton\n"
    "expect-text ChangeToJumperGameModeButtonCurrent Mode: Dropper\n"
    "expect-text ChangeToJumperGameModeButtonLabel Switch to Jumper\n";

// Play until the respawn offer, let it run out, and land on the death screen.
const char* RunToTheDeathScreen =
    "tap PlayButton\n"
    "wait-visible SessionPanel 5\n"
    "wait-visible RespawnPanel 300\n"
    "wait-real 5.5\n"
    "expect-hidden RespawnPanel\n"
    "expect-visible DeathPanel\n";

TEST_F(ModeSwitch, TheMenuSwitchesToTheDropperAndBackAndTheSaveFollows) {
  const RunResult r = Play(
      std::string(FirstMenu) + InJumper + "tap ChangeToDropperGameModeButton\n" + CloseOnboarding +
      InDropper + "tap ChangeToJumperGameModeButton\n" + CloseOnboarding + InJumper + "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("lastOpenedGameMode"), "0");
}

TEST_F(ModeSwitch, TheNextLaunchOpensTheModePlayedLast) {
  const RunResult first = Play(std::string(FirstMenu) + "tap ChangeToDropperGameModeButton\n" +
                               CloseOnboarding + "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(Stored("lastOpenedGameMode"), "1");
  const RunResult second = Play(std::string(FirstMenu) + InDropper + "quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
}

TEST_F(ModeSwitch, ASecondTapWhileTheSwitchIsUnderWayIsIgnored) {
  // The second tap lands while the fader covers the first switch: the dropper stays and is
  // what the save records.
  const RunResult r = Play(std::string(FirstMenu) +
                           "tap ChangeToDropperGameModeButton\n"
                           "tap ChangeToDropperGameModeButton\n" +
                           CloseOnboarding + "wait 2\n" + InDropper + "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("lastOpenedGameMode"), "1");
}

TEST_F(ModeSwitch, ARunInEachModeReachesTheDeathScreen) {
  // Unsteered, the dog soon meets the gas in either mode.
  const RunResult jumper = Play(std::string(FirstMenu) + RunToTheDeathScreen + "quit\n");
  ASSERT_EQ(jumper.exitCode, 0) << jumper.output;
  EXPECT_NE(Stored("highscore"), "0");
  const RunResult dropper = Play(
      "wait-visible MenuPanel 30\n"
      "expect-hidden OnboardingPanel\n"
      "tap ChangeToDropperGameModeButton\n"
      "wait-visible ChangeToJumperGameModeButton 10\n"
      "wait-visible MenuPanel 5\n" +
      std::string(RunToTheDeathScreen) + "quit\n");
  ASSERT_EQ(dropper.exitCode, 0) << dropper.output;
  EXPECT_NE(Stored("dropperHighscore"), "0");
  EXPECT_NE(Stored("dropperHighscore"), "");
  EXPECT_EQ(Stored("lastOpenedGameMode"), "1");
}

}  // namespace
