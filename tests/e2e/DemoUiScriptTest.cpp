/*
 * Runs the built app headless on DemoScene with small UI scripts and judges each run from outside,
 * by its exit code, its merged output and the files it leaves. Each test hands script text to the
 * fixture's Play, which saves it in a temporary folder and passes it to the binary. The
 * expectations sit inside the scripts, so a failed step shows up as a non-zero exit code. A table
 * of broken scripts then pins the error text.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using qftest::RunResult;

class DemoUiScript : public ::testing::Test {
 protected:
  DemoUiScript() { fs::create_directories(dir / "data"); }

  // The unnamed ofstream closes at the end of its statement, so the script is fully on disk before
  // the shell starts the app. 2>&1 puts error lines into the output that tests search.
  RunResult Play(const std::string& script) {
    const fs::path file = dir / "run.script";
    std::ofstream(file) << script;
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR +
                            "/quillfen' --headless --seed 1 --scene DemoScene --script '" +
                            file.string() + "' --data-dir '" + (dir / "data").string() + "' 2>&1";
    return qftest::RunCommand(cmd);
  }
  qftest::TempDir dir;
};

TEST_F(DemoUiScript, TappingTheButtonChangesItsCounterText) {
  const fs::path shot = dir / "popup.png";
  // Covers a # comment line and both spellings of a text with a space in it, bare for count 1 and
  // quoted for count 2.
  const RunResult r = Play(
      "# the popup fades in by itself\n"
      "wait-visible TapButton 5\n"
      "expect-text TapCount Jeszcze nie dotknięto\n"
      "tap TapButton\n"
      "expect-text TapCount Dotknięto: 1\n"
      "tap TapButton\n"
      "expect-text TapCount \"Dotknięto: 2\"\n"
      "screenshot " +
      shot.string() +
      "\n"
      "quit\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 1000u);
}

// This script has no quit, so exit code 0 also shows that running out of lines counts as success.
TEST_F(DemoUiScript, LanguageDropdownSwitchesEveryTextAndClosingHidesThePopup) {
  const RunResult r = Play(
      "wait-visible LanguageDropdown 5\n"
      "expect-text Title Witaj w Quillfen!\n"
      "tap LanguageDropdown\n"
      "tap \"Item 1\"\n"
      "expect-text Title Welcome to Quillfen!\n"
      "expect-text LanguageDropdown English\n"
      "tap OpenPopupButton\n"  // under the dimming background: the tap lands on it instead
      "expect-visible Panel\n"
      "tap CloseButton\n"
      "wait 0.5\n"
      "expect-hidden Panel\n"
      "tap OpenPopupButton\n"
      "wait-visible Panel 2\n"
      "expect-text CloseButton Close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

struct FailingScript {
  const char* script;
  // Matched as a substring, so a row may give just the line number and command.
  const char* reason;  // part of the error line
};

class DemoUiScriptFailures : public DemoUiScript,
                             public ::testing::WithParamInterface<FailingScript> {};

TEST_P(DemoUiScriptFailures, ReportTheLineAndReasonAndExitOne) {
  const RunResult r = Play(GetParam().script);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(GetParam().reason), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DemoUiScriptFailures,
    ::testing::Values(FailingScript{"wait-visible TapButton 5\nexpect-text TapCount Dotknięto: 7\n",
                                    "line 2: expect-text"},
                      FailingScript{"wait 0.1\ntap NoSuchButton\n",
                                    "line 2: tap: no visible element named \"NoSuchButton\""},
                      FailingScript{"wait-visible Nothing 0.2\n",
                                    "line 1: wait-visible: \"Nothing\" was not visible"},
                      FailingScript{"wait 1\nfly away\n", "line 2: unknown command \"fly\""},
                      FailingScript{"wait soon\n", "line 1: wait needs one number"},
                      FailingScript{"wait-visible TapButton 5\nexpect-hidden TapButton\n",
                                    "line 2: expect-hidden"}));

// Builds its own command because Play would create the script file.
TEST_F(DemoUiScript, MissingScriptFileIsAClearError) {
  const std::string cmd = std::string("'") + QF_BINARY_DIR + "/quillfen' --headless --script '" +
                          (dir / "absent.script").string() + "' 2>&1";
  const RunResult r = qftest::RunCommand(cmd);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("cannot be read"), std::string::npos);
}

}  // namespace
