// The designers' loop on the play mode itself (in this process, so that the script can change the
// assets at an exact point of the run): a copy of the assets in QF_ASSETS_DIR is broken, the
// reload leaves the game as it was with one error line naming the file; once fixed, the reload
// takes the change up and a run in progress goes back to the start of its scene (the first run is
// not over, so the onboarding comes again, as the save says).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFunctionalities/SeasonalEvents/SeasonalEventCatalogue.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventsManager.h"
#include "Managers/GameManagers/DropperGameManager.h"
#include "Scenes/DropperTuning.h"
#include "ScriptableObjects/AdsAsset.h"
#include "Services/AdManager.h"
#include "app/PlayOptions.h"
#include "app/ScriptVerbs.h"
#include "engine/core/Time.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Replaces the only occurrence of `from` in the file.
void Replace(const fs::path& p, const std::string& from, const std::string& to) {
  std::string text = qftest::ReadFile(p);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << p << " lacks " << from;
  Write(p, text.replace(at, from.size(), to));
}

class AssetReload : public ::testing::Test {
 protected:
  qftest::TempDir dir;
  std::string sessionFile;  // the intact SessionUI.json

  AssetReload() {
    fs::create_directories(dir / "data");
    fs::copy(fs::path(QF_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    sessionFile = qftest::ReadFile(Ui("SessionUI.json"));
    if (const char* v = std::getenv("QF_ASSETS_DIR")) saved = v;
    ::setenv("QF_ASSETS_DIR", (dir / "assets").c_str(), 1);
    qf::Application::SetSystemLanguageOverride("English");
    // `asset break`: the menu's title (a screen file) and play label (a localisation table)
    // change and the HUD's file stops reading, together; `asset fix`: the HUD's file reads again
    // (the other changes stay).
    qf::app::ScriptVerbs().push_back(
        {"asset", {"break", "fix"}, [this](const std::string& w) { Edit(w == "break"); }});
  }
  void Edit(bool breakIt) {
    if (breakIt) {
      // The best score's caption shows the play entry instead.
      Replace(Ui("MenuUI.json"), "\"key\": \"best\"", "\"key\": \"play\"");
      Replace(dir / "assets" / "localization" / "Screens.json", "\"en\": \"PLAY\"",
              "\"en\": \"HOP\"");
      Write(Ui("SessionUI.json"), "{\"root\": {\"name\": ");
    } else {
      Write(Ui("SessionUI.json"), sessionFile);
    }
  }
  ~AssetReload() override {
    qf::app::ScriptVerbs().pop_back();
    qf::Application::SetSystemLanguageOverride(nullptr);
    if (saved.empty())
      ::unsetenv("QF_ASSETS_DIR");
    else
      ::setenv("QF_ASSETS_DIR", saved.c_str(), 1);
  }
  fs::path Ui(const std::string& file) const { return dir / "assets" / "ui" / file; }

  // The process-wide copies a reload replaced go back to the shipped files, for whatever runs
  // next in this process.
  static void ReadShippedAgain() {
    ::setenv("QF_ASSETS_DIR", (fs::path(QF_SOURCE_DIR) / "assets").c_str(), 1);
    std::string error;
    EXPECT_TRUE(AdsAsset::ReloadDefault(error)) << error;
    EXPECT_TRUE(DropperTuning::ReloadDefault(error)) << error;
    EXPECT_TRUE(SeasonalEventCatalogue::ReloadDefault(error)) << error;
  }

  int Play(const std::string& script, const std::string& scene = "") {
    Write(dir / "run.script", script);
    qf::app::PlayOptions o;
    o.scene = scene;
    o.headless = true;
    o.offline = true;
    o.seed = 7;
    o.seedGiven = true;
    o.frames = 20000;
    o.dataDir = (dir / "data").string();
    o.script = (dir / "run.script").string();
    return qf::app::RunPlay(o);
  }

 private:
  std::string saved;
};

TEST_F(AssetReload, ABrokenAssetChangesNothingAndTheFixedOneIsTakenUpFromTheSceneStart) {
  const int code = Play(
      "wait-visible OnboardingPanel 60\n"
      "tap OnboardingCloseButton\n"
      "wait-visible MenuPanel 60\n"
      "expect-text PlayButton PLAY\n"
      "expect-text BestCaption BEST\n"
      "asset break\n"
      "reload\n"
      "wait 2\n"
      "expect-visible MenuPanel\n"
      "expect-text PlayButton PLAY\n"
      "expect-text BestCaption BEST\n"
      "tap PlayButton\n"
      "wait-visible SessionPanel 60\n"
      "wait 1\n"
      "asset fix\n"
      "reload\n"
      "wait 2\n"
      "wait-visible OnboardingPanel 60\n"
      "expect-hidden SessionPanel\n"
      "tap OnboardingCloseButton\n"
      "wait-visible MenuPanel 60\n"
      "expect-text PlayButton HOP\n"
      "expect-text BestCaption HOP\n"
      "quit\n");
  EXPECT_EQ(code, 0);
  const std::string log = qftest::ReadFile(dir / "data" / "quillfen.log");
  EXPECT_EQ(qftest::Occurrences(log, "Assets not reloaded: "), 1) << log;
  EXPECT_EQ(qftest::Occurrences(log, "Assets not reloaded: " + Ui("SessionUI.json").string()), 1)
      << log;
  EXPECT_EQ(qftest::Occurrences(log, "Assets reloaded"), 1) << log;
}

// The ads' authored values reach the running ad manager through the reload.
TEST_F(AssetReload, TheAdsChanceIsTakenUpByTheRunningAdManager) {
  std::vector<float> seen;
  qf::app::ScriptVerbs().push_back(
      {"ads", {"note", "always"}, [&](const std::string& w) {
         if (w == "always")
           Replace(dir / "assets" / "ads.json", "\"adChance\": 0.3", "\"adChance\": 1");
         else
           seen.push_back(AdManager::instance ? AdManager::instance->adChance : -1.f);
       }});
  const int code = Play(
      "wait-visible OnboardingPanel 60\n"
      "ads note\n"
      "ads always\n"
      "reload\n"
      "wait 2\n"
      "ads note\n"
      "quit\n");
  qf::app::ScriptVerbs().pop_back();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(seen, (std::vector<float>{0.3f, 1.f}));
  ReadShippedAgain();
}

// The dropper's tuning file goes through the reload too: the dropper scene starts again with the
// changed values.
TEST_F(AssetReload, TheDropperTuningIsTakenUpFromTheDropperSceneStart) {
  std::vector<int> seen;
  qf::app::ScriptVerbs().push_back(
      {"dropper", {"note", "edit"}, [&](const std::string& w) {
         if (w == "edit") {
           Replace(dir / "assets" / "dropper.json", "\"sectorScores\": [0, 600, 3500, 8000]",
                   "\"sectorScores\": [0, 900, 3500, 8000]");
         } else {
           auto* gm = dynamic_cast<DropperGameManager*>(GameManager::instance);
           seen.push_back(gm ? gm->sectorScores[1] : -1);
         }
       }});
  const int code = Play(
      "wait 1\n"
      "dropper note\n"
      "dropper edit\n"
      "reload\n"
      "wait 2\n"
      "dropper note\n"
      "quit\n",
      "DropperScene");
  qf::app::ScriptVerbs().pop_back();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(seen, (std::vector<int>{600, 900}));
  ReadShippedAgain();
  EXPECT_EQ(DropperTuning::Default().sectorScores[1], 600);
}

// The events file goes through the same reload: a broken file changes nothing, a fixed one
// reaches the running events manager, whose current event follows its id into the new list.
TEST_F(AssetReload, TheSeasonalEventsAreTakenUpByTheRunningManagerAndABrokenFileChangesNothing) {
  struct Seen {
    int skipPrice, firstCoins;
    size_t events;
    bool currentInList;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  const fs::path file = dir / "assets" / "seasonal_events.json";
  const std::string intact = qftest::ReadFile(file);
  qf::app::ScriptVerbs().push_back(
      {"events", {"note", "break", "change"}, [&](const std::string& w) {
         if (w == "break") {
           Replace(file, "\"startDate\": \"2026-12-01\"", "\"startDate\": \"2027-12-01\"");
         } else if (w == "change") {
           Write(file, intact);
           Replace(file, "\"skipTierPricePerMissingToken\": 4",
                   "\"skipTierPricePerMissingToken\": 9");
           Replace(file, "\"participationCoinsReward\": 500,\n     \"regularRewards\"",
                   "\"participationCoinsReward\": 777,\n     \"regularRewards\"");
         } else {
           SeasonalEventsManager* m = SeasonalEventsManager::instance;
           if (!m || m->seasonalEvents.empty()) {
             seen.push_back({-1, -1, 0, false});
             return;
           }
           const SeasonalEventSO* current = m->CurrentSeasonalEvent();
           const bool inList = !current || m->GetSeasonalEventWithId(current->id).get() == current;
           seen.push_back({m->skipTierPricePerMissingToken,
                           m->seasonalEvents[0]->participationCoinsReward, m->seasonalEvents.size(),
                           inList});
         }
       }});
  const int code = Play(
      "wait-visible OnboardingPanel 60\n"
      "wait 1\n"
      "events note\n"
      "events break\n"
      "reload\n"
      "wait 2\n"
      "events note\n"
      "events change\n"
      "reload\n"
      "wait 2\n"
      "wait-visible OnboardingPanel 60\n"
      "events note\n"
      "quit\n");
  qf::app::ScriptVerbs().pop_back();
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (Seen{4, 500, 9, true}));
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(seen[2], (Seen{9, 777, 9, true}));
  const std::string log = qftest::ReadFile(dir / "data" / "quillfen.log");
  EXPECT_EQ(qftest::Occurrences(log, "Assets not reloaded: " + file.string() + ": "), 1) << log;
  EXPECT_NE(log.find("\"startDate\" lies after \"endDate\""), std::string::npos) << log;
  EXPECT_EQ(qftest::Occurrences(log, "Assets reloaded"), 1) << log;
  ReadShippedAgain();
}

}  // namespace
