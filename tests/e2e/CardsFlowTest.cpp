// The card gallery, the chests and the key chest as a player meets them: the real binary,
// headless and offline, driven by UI scripts.
#include <gtest/gtest.h>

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

// Plays UI scripts through the real binary and then checks its exit code and the values left in
// prefs.json. Tests that need a balance call MakePlayer first: it launches the game once to get a
// save, edits fields in that file and leaves it for the next Play in the same data folder. Play
// runs the process to its end, so Stored reads what the finished run left behind.
class CardsFlow : public ::testing::Test {
 protected:
  CardsFlow() { fs::create_directories(dir / "data"); }

  // Each call overwrites run.script but keeps the data folder, so a later launch in the same test
  // continues from the save of the earlier one.
  RunResult Play(const std::string& script) {
    const fs::path file = dir / "run.script";
    std::ofstream(file) << script;
    // The scripts compare English texts such as "New card!", so the locale is pinned. LC_ALL and
    // LANGUAGE are emptied because they would take precedence over LANG.
    const std::string cmd =
        std::string("LANG=en_US.UTF-8 LC_ALL= LANGUAGE= SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR +
        "/quillfen' --headless --offline --seed 5 --script '" + file.string() + "' --data-dir '" +
        (dir / "data").string() + "' 2>&1";
    return qftest::RunCommand(cmd);
  }
  std::string Stored(const std::string& element) const {
    return qftest::StoredValue(ReadFile(dir / "data" / "prefs.json"), element);
  }
  // A stored save past the onboarding with the given fields.
  void MakePlayer(std::initializer_list<std::pair<const char*, std::string>> fields) {
    // The game writes the save itself, so the edits below replace values in a real file and never
    // have to add an element.
    const RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = ReadFile(dir / "data" / "prefs.json");
    auto set = [&prefs](const std::string& element, const std::string& value) {
      // Matches an element with plain text inside. A name the save lacks fails the assertion,
      // where a bare replace would quietly change nothing.
      const std::regex field("<" + element + ">[^<]*</" + element + ">");
      ASSERT_TRUE(std::regex_search(prefs, field)) << element;
      prefs = std::regex_replace(prefs, field, "<" + element + ">" + value + "</" + element + ">");
    };
    set("tutorialDone", "true");
    // Applied after tutorialDone, so a caller that passes that field overrides the value set
    // above.
    for (const auto& [element, value] : fields) set(element, value);
    std::ofstream(dir / "data" / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  }

  qftest::TempDir dir;
};

// A shared opening that starts at the menu, so it needs a save past the onboarding. It has no
// quit: each caller appends its own steps and ends the script.
const char* OpenChests =
    "wait-visible MenuPanel 30\n"
    "tap CardsGalleryButton\n"
    "wait-visible CardsGalleryPopupPopup 5\n"
    "wait-real 0.6\n"
    "tap CardsGalleryPopupCasesTab\n"
    "wait-visible CardsGalleryPopupCasesContent 2\n";

// Runs without MakePlayer, so the onboarding is still up and has to be closed before the gallery
// can be tapped.
TEST_F(CardsFlow, AFreshSaveOwnsNoCard) {
  const RunResult r = Play(
      "wait-visible OnboardingCloseButton 30\n"
      "tap OnboardingCloseButton\n"
      "tap CardsGalleryButton\n"
      "wait-visible CardsGalleryPopupPopup 5\n"
      "expect-text CardsGalleryPopupCardsCounterText \"0 / 32\"\n"
      "expect-visible CardsGalleryPopupCardElements0LockedContent\n"
      "expect-hidden CardsGalleryPopupCardElements0UnlockedContent\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

// The first chest costs 500 coins: 1200 before, 700 stored after. The close button must be hidden
// once the coins are paid, while the result is still to come.
TEST_F(CardsFlow, AChestBoughtWithCoinsGivesACardTheGalleryCounts) {
  MakePlayer({{"coins", "1200"}});
  const RunResult r = Play(std::string(OpenChests) +
                           "tap CardsGalleryPopupCaseElements0Button\n"
                           "wait-visible CaseOpeningPopupPopup 5\n"
                           "wait-real 0.6\n"
                           "tap CaseOpeningPopupCoinsButton\n"
                           "expect-hidden CaseOpeningPopupCloseButton\n"
                           "wait-visible CaseOpeningResultPopupPopup 40\n"
                           "wait-real 0.6\n"
                           "expect-text CaseOpeningResultPopupCardFlagText \"New card!\"\n"
                           "tap CaseOpeningResultPopupOpenCollectionButton\n"
                           "wait-visible CardsGalleryPopupCardsContent 5\n"
                           "expect-text CardsGalleryPopupCardsCounterText \"1 / 32\"\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("coins"), "700");
  EXPECT_NE(Stored("cards"), "0");
}

// Three gems do not cover the second chest. Closing the shop must lead back to the chest popup,
// and the stored 3 shows that the refused purchase took nothing.
TEST_F(CardsFlow, TooFewGemsOpenTheGemsShopWithTheChestWaiting) {
  MakePlayer({{"gems", "3"}});
  const RunResult r = Play(std::string(OpenChests) +
                           "tap CardsGalleryPopupCaseElements1Button\n"
                           "wait-visible CaseOpeningPopupPopup 5\n"
                           "wait-real 0.6\n"
                           "tap CaseOpeningPopupGemsButton\n"
                           "wait-visible GemsShopPopupPopup 5\n"
                           "wait-real 0.6\n"
                           "tap GemsShopPopupCloseButton\n"
                           "wait-visible CaseOpeningPopupPopup 5\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("gems"), "3");
}

// The value -1 has every bit set as a signed integer, and the script expects whichever card is
// drawn to be one already owned. The 500 coins pay for the chest exactly, so the balance at the
// end is the sale price alone.
TEST_F(CardsFlow, AnOwnedCardSoldPaysItsPriceOnce) {
  MakePlayer({{"coins", "500"}, {"cards", "-1"}});
  const RunResult r = Play(std::string(OpenChests) +
                           "tap CardsGalleryPopupCaseElements0Button\n"
                           "wait-visible CaseOpeningPopupPopup 5\n"
                           "wait-real 0.6\n"
                           "tap CaseOpeningPopupCoinsButton\n"
                           "wait-visible CaseOpeningResultPopupPopup 40\n"
                           "wait-real 0.6\n"
                           "expect-text CaseOpeningResultPopupCardFlagText "
                           "\"You already have this card\"\n"
                           "tap CaseOpeningResultPopupSellButton\n"
                           "tap CaseOpeningResultPopupSellButton\n"
                           "wait-real 1\n"
                           "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string coins = Stored("coins");
  // Any of four prices may come up. Had the second tap on the sell button paid too, the balance
  // would be 100, 300, 800 or 2000, and none of these is accepted.
  EXPECT_TRUE(coins == "50" || coins == "150" || coins == "400" || coins == "1000") << coins;
}

// The script does not steer, so the run ends by itself, with up to 240 seconds allowed for the
// summary. The first tap on the keys button takes the price text from 3/3 to 0/3; the second comes
// when no keys are left.
TEST_F(CardsFlow, EnoughKeysAtASummaryOpenTheKeyChestOnce) {
  MakePlayer({{"keys", "3"}});
  const RunResult r = Play(
      "wait-visible MenuPanel 30\n"
      "tap PlayButton\n"
      "wait-visible RespawnPanel 240\n"
      "wait-visible CaseOpeningPopupPopup 10\n"
      "wait-real 0.6\n"
      "expect-text CaseOpeningPopupKeysPriceText 3/3\n"
      "expect-hidden CaseOpeningPopupCloseButton\n"
      "tap CaseOpeningPopupKeysButton\n"
      "wait 1\n"
      "expect-visible CaseOpeningPopupKeysPriceText\n"
      "expect-text CaseOpeningPopupKeysPriceText 0/3\n"
      "tap CaseOpeningPopupKeysButton\n"
      "wait-visible CaseOpeningResultPopupPopup 40\n"
      "wait-real 0.6\n"
      "tap CaseOpeningResultPopupCollectButton\n"
      "wait-real 1.5\n"
      "expect-hidden CaseOpeningPopupPopup\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Zero means the three keys were taken one time, although the button was tapped twice.
  EXPECT_EQ(Stored("keys"), "0");
  EXPECT_NE(Stored("cards"), "0");
}

}  // namespace
