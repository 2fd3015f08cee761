// The settings popup, the session-effects bar and the bee warnings as a player meets them: the
// real binary, headless and offline, driven by UI scripts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/RunCommand.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

using qftest::ReadFile;
using qftest::RunResult;

// Each test writes a UI script, runs the binary on it as a new process, then checks the exit code,
// which carries the script's own expectations, and the files the run left behind. One temporary
// directory serves the whole test, so a later run finds the save of an earlier one; that is how a
// restart is checked. MakePlayer edits that save between runs to start from a chosen purse, and
// Stored and Preference read results back from the same file. They see what the last finished run
// wrote, so they belong after a Play.
class SettingsFlow : public ::testing::Test {
 protected:
  SettingsFlow() { fs::create_directories(dir / "data"); }

  // The device speaks English: a new save starts in English.
  RunResult Play(const std::string& script, const std::string& extra = "") {
    const fs::path file = dir / "run.script";
    // The stream is a temporary that closes at the end of this statement, so the whole script is
    // on disk before the command starts.
    std::ofstream(file) << script;
    // LC_ALL and LANGUAGE are emptied because the machine's own values would take precedence over
    // LANG. The paths are quoted for the shell, while extra is not, so it can hold several
    // options. Error output is merged in so that a failed assertion can print it.
    const std::string cmd =
        std::string("LANG=en_US.UTF-8 LC_ALL= LANGUAGE= SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR +
        "/quillfen' --headless --offline --seed 3 " + extra + " --script '" + file.string() +
        "' --data-dir '" + (dir / "data").string() + "' 2>&1";
    return qftest::RunCommand(cmd);
  }
  std::string Prefs() const { return ReadFile(dir / "data" / "prefs.json"); }
  std::string Stored(const std::string& element) const {
    return qftest::StoredValue(Prefs(), element);
  }
  // A preference of its own (outside the save record), or "" when none is stored.
  std::string Preference(const std::string& key) const {
    // With exceptions off, text that does not parse gives a discarded value, which is no object
    // and so reads as "". A value that is not a string also reads as "".
    const nlohmann::json j = nlohmann::json::parse(Prefs(), nullptr, false);
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return "";
    return j[key].get<std::string>();
  }
  // A stored save past the onboarding with the given coins and owned effects.
  void MakePlayer(int coins, int magnets = 0) {
    // Only the first call in a test needs a run to create the record. A later call edits the
    // existing one, and fields not set below keep what earlier runs stored.
    if (!fs::exists(dir / "data" / "prefs.json")) {
      const RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
      ASSERT_EQ(first.exitCode, 0) << first.output;
    }
    std::string prefs = Prefs();
    auto set = [&prefs](const std::string& element, const std::string& value) {
      // Matches an element holding plain text or nothing between its two tags; a self-closing
      // element does not match and fails the next check.
      const std::regex field("<" + element + ">[^<]*</" + element + ">");
      // Without this check a missing element would go unnoticed, since regex_replace returns the
      // text unchanged when nothing matches.
      ASSERT_TRUE(std::regex_search(prefs, field)) << element;
      prefs = std::regex_replace(prefs, field, "<" + element + ">" + value + "</" + element + ">");
    };
    set("tutorialDone", "true");
    set("coins", std::to_string(coins));
    set("magnetCount", std::to_string(magnets));
    // The file is edited as text, not rebuilt from JSON, so everything else in it stays as it was.
    // The values written are digits or "true", which need no escaping in JSON or XML.
    std::ofstream(dir / "data" / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  }

  qftest::TempDir dir;
};

// Fits a save whose onboarding still appears at launch, on later launches too. It has no quit, so
// each test adds its own steps and ends the script itself.
const char* OpenSettings =
    "wait-visible OnboardingCloseButton 30\n"
    "tap OnboardingCloseButton\n"
    "tap SettingsButton\n"
    "wait-visible SettingsPopupPopup 5\n"
    "wait-real 0.6\n";

TEST_F(SettingsFlow, TheLanguageSwitchesTheMenuAtOnceAndIsKeptAfterARestart) {
  const RunResult first =
      Play(std::string("wait-visible OnboardingCloseButton 30\n"
                       "tap OnboardingCloseButton\n"
                       "expect-text PlayButton PLAY\n"
                       "tap SettingsButton\n"
                       "wait-visible SettingsPopupPopup 5\n"
                       "wait-real 0.6\n"
                       "expect-text SettingsPopupTitle Settings\n"
                       "tap SettingsLanguageDropdown\n"
                       "tap \"Item 0\"\n"
                       "expect-text SettingsPopupTitle Ustawienia\n"
                       "expect-text PlayButton GRAJ\n"
                       "expect-text BestCaption REKORD\n"
                       "tap SettingsCloseButton\n"
                       "wait-real 0.6\n"
                       "expect-hidden SettingsPopupPopup\n"
                       "quit\n"));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // The language is stored as a flag, and "false" is Polish.
  EXPECT_EQ(Stored("language"), "false");

  // This launch still gets the English LANG, so the Polish texts can only come from the stored
  // choice.
  const RunResult second = Play(std::string(OpenSettings) +
                                "expect-text PlayButton GRAJ\n"
                                "expect-text SettingsPopupTitle Ustawienia\n"
                                "expect-text SettingsLanguageDropdown Polski\n"
                                "quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Stored("language"), "false");
}

TEST_F(SettingsFlow, MusicAndSoundsOffAreKeptAfterARestart) {
  const RunResult first = Play(std::string(OpenSettings) +
                               "tap SettingsMusicToggle\n"
                               "tap SettingsSoundToggle\n"
                               "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(Stored("music"), "false");
  EXPECT_EQ(Stored("sounds"), "false");

  // Opening the settings again changes nothing; the switches show off, so one tap turns each on.
  const RunResult second = Play(std::string(OpenSettings) + "quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Stored("music"), "false");
  EXPECT_EQ(Stored("sounds"), "false");
  // A tap flips a switch, so ending at "true" also shows that both were off when the popup opened.
  const RunResult third = Play(std::string(OpenSettings) +
                               "tap SettingsMusicToggle\n"
                               "tap SettingsSoundToggle\n"
                               "quit\n");
  ASSERT_EQ(third.exitCode, 0) << third.output;
  EXPECT_EQ(Stored("music"), "true");
  EXPECT_EQ(Stored("sounds"), "true");
}

// The comfort settings live in preferences of their own, never in the save record.
TEST_F(SettingsFlow, ComfortSettingsAreKeptOutsideTheSaveRecord) {
  const RunResult first = Play(std::string(OpenSettings) +
                               "expect-text SettingsTiltSensitivityText 100 %\n"
                               "tap SettingsTiltSensitivitySlider\n"  // its middle: 125 %
                               "expect-text SettingsTiltSensitivityText 125 %\n"
                               "tap SettingsCalibrationToggle\n"
                               "tap SettingsLargeTextToggle\n"
                               "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // The slider is stored without its percent sign and a switch as "1" or "0", all as JSON strings;
  // a bare number would read as "" here.
  EXPECT_EQ(Preference("comfort.tiltSensitivity"), "125");
  EXPECT_EQ(Preference("comfort.calibration"), "1");
  EXPECT_EQ(Preference("comfort.largeText"), "1");
  // A setting nobody touched has no stored string, unlike one switched off again, which is kept as
  // "0".
  EXPECT_EQ(Preference("comfort.reducedMotion"), "");
  const std::string prefs = Prefs();
  // The comfort keys are in this same file, so only the slice between the record's tags is
  // searched.
  const size_t from = prefs.find("<SaveState"), to = prefs.find("</SaveState>");
  ASSERT_NE(to, std::string::npos) << prefs;
  EXPECT_EQ(prefs.substr(from, to - from).find("comfort"), std::string::npos);

  // Shown as kept: one tap turns each switch off again.
  const RunResult second = Play(std::string(OpenSettings) +
                                "expect-text SettingsTiltSensitivityText 125 %\n"
                                "tap SettingsCalibrationToggle\n"
                                "tap SettingsLargeTextToggle\n"
                                "tap SettingsReducedMotionToggle\n"
                                "quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Preference("comfort.tiltSensitivity"), "125");
  EXPECT_EQ(Preference("comfort.calibration"), "0");
  EXPECT_EQ(Preference("comfort.largeText"), "0");
  EXPECT_EQ(Preference("comfort.reducedMotion"), "1");
}

TEST_F(SettingsFlow, TheSupportPageIsHandedToTheBrowserAsItIs) {
  const RunResult r = Play(std::string(OpenSettings) + "tap SettingsSupportButton\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The log line stands in for the browser. The text after the address is matched too, so anything
  // appended to the address would fail the test.
  EXPECT_NE(
      ReadFile(dir / "data" / "quillfen.log")
          .find("Headless: not opening https://www.korvane.com/quillfen/support in the browser"),
      std::string::npos);
}

TEST_F(SettingsFlow, TheBarOffersWhatTheCoinsExceedAndBuyingFadesWhatIsNoLongerCovered) {
  // 150 coins cover the boost at 100 but not the magnet at 200.
  MakePlayer(150);
  const RunResult exact = Play(
      "wait-visible PlayButton 30\n"
      "tap PlayButton\n"
      "wait-visible SessionEffectsUIBoostElement 5\n"
      "expect-text SessionEffectsUIBoostElementPrice_Text 100\n"
      "expect-hidden SessionEffectsUIMagnetElement\n"
      "expect-hidden SessionEffectsUIDoubleCoinsElement\n"
      "quit\n");
  ASSERT_EQ(exact.exitCode, 0) << exact.output;

  // With 250 coins the magnet is on offer as well. Buying the boost leaves 250 - 100 = 150, below
  // 200, so the magnet has to go too.
  MakePlayer(250);
  const fs::path shot = dir / "bar.png";
  const RunResult bought = Play(
      "wait-visible PlayButton 30\n"
      "tap PlayButton\n"
      "wait-visible SessionEffectsUIMagnetElement 5\n"
      "expect-text SessionEffectsUIMagnetElementPrice_Text 200\n"
      "screenshot " +
      shot.string() +
      "\n"
      "tap SessionEffectsUIBoostElementButton\n"
      "expect-hidden SessionEffectsUIBoostElement\n"
      "wait 0.3\n"
      "expect-hidden SessionEffectsUIMagnetElement\n"
      "quit\n");
  ASSERT_EQ(bought.exitCode, 0) << bought.output;
  EXPECT_TRUE(fs::exists(shot));
  const int coins = std::stoi(Stored("coins"));
  // The lower bound is 250 - 100; staying under 250 shows that coins were spent.
  EXPECT_GE(coins, 150);  // the run may have picked some up since
  EXPECT_LT(coins, 250);
}

TEST_F(SettingsFlow, AnOwnedMagnetIsUsedFromStockWithOneTap) {
  // With no coins, the magnet can only be offered because two are owned, so the bar shows the
  // amount in place of a price.
  MakePlayer(0, 2);
  const RunResult r = Play(
      "wait-visible PlayButton 30\n"
      "tap PlayButton\n"
      "wait-visible SessionEffectsUIMagnetElement 5\n"
      "expect-text SessionEffectsUIMagnetElementAmmount_Text 2\n"
      "expect-hidden SessionEffectsUIMagnetElementPriceIndicator\n"
      "tap SessionEffectsUIMagnetElementButton\n"
      "expect-hidden SessionEffectsUIMagnetElement\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // One tap takes one from stock: 2 - 1 = 1.
  EXPECT_EQ(Stored("magnetCount"), "1");
}

// A bee beyond the upper edge gets a marker that goes once it is inside the view (or gone).
TEST_F(SettingsFlow, ABeeBeyondTheEdgeShowsAMarkerThatGoes) {
  MakePlayer(0);
  const fs::path shot = dir / "marker.png";
  // When a bee comes depends on the run, so autoplay keeps it going and the script waits for the
  // marker instead of a fixed moment. The screenshot sits between the two waits, to catch the
  // marker while it shows.
  const RunResult r = Play(
      "wait-visible PlayButton 30\n"
      "tap PlayButton\n"
      "autoplay on\n"
      "wait-visible EnemyWarningsUIMarker0 240\n"
      "screenshot " +
      shot.string() +
      "\n"
      "wait-hidden EnemyWarningsUIMarker0 240\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Only the picture's existence is checked, not what it shows; the marker's coming and going is
  // judged by the exit code.
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
