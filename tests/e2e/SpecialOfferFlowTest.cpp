// The restart after a death when the interstitial is due and not ready: the real binary, headless
// and offline, on a copy of the assets (QF_ASSETS_DIR) whose ads always draw the interstitial,
// and an ad network that fills nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "support/RunCommand.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using qftest::RunResult;

struct OfferCase {
  const char* name;
  bool ownsEveryCandidate;  // the lead packet of every special-offer pack
};

class SpecialOfferFlow : public ::testing::TestWithParam<OfferCase> {
 protected:
  qftest::TempDir dir;

  SpecialOfferFlow() {
    fs::create_directories(dir / "data");
    fs::copy(fs::path(QF_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    json ads = json::parse(qftest::ReadFile(dir / "assets" / "ads.json"));
    ads["adChance"] = 1;
    std::ofstream(dir / "assets" / "ads.json", std::ios::binary | std::ios::trunc) << ads.dump(2);
  }

  RunResult Play(const std::string& script) {
    const fs::path file = dir / "run.script";
    std::ofstream(file) << script;
    return qftest::RunCommand("SDL_AUDIODRIVER=dummy QF_ASSETS_DIR='" + (dir / "assets").string() +
                              "' '" + QF_BINARY_DIR +
                              "/quillfen' --headless --offline --seed 3 --services ads-fill=0 "
                              "--script '" +
                              file.string() + "' --data-dir '" + (dir / "data").string() +
                              "' 2>&1");
  }

  // A returning player (onboarding and promotion seen) with these stored values.
  void MakePlayer(const std::map<std::string, std::string>& values) {
    const RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = qftest::ReadFile(dir / "data" / "prefs.json");
    std::map<std::string, std::string> all = {{"tutorialDone", "true"},
                                              {"ferngrovePopupShown", "true"}};
    for (const auto& [k, v] : values) all[k] = v;
    ASSERT_TRUE(qftest::SetStoredValues(prefs, all));
    std::ofstream(dir / "data" / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  }

  // The owned-skin and owned-environment masks that hold the lead packet of every special-offer
  // pack of the catalogue (and the free packets 0).
  std::map<std::string, std::string> EveryCandidateOwned() const {
    const json catalogue = json::parse(qftest::ReadFile(dir / "assets" / "catalogue.json"));
    int skins = 1, environments = 1;
    for (const json& pack : catalogue["packs"]) {
      bool special = false;
      for (const json& id : catalogue["specialOfferPacks"]) special |= id == pack["id"];
      if (!special) continue;
      const json& lead = pack["packets"][0];
      if (lead.contains("skin"))
        skins |= 1 << lead["skin"].get<int>();
      else
        environments |= 1 << lead["environment"].get<int>();
    }
    return {{"skinsOwned", std::to_string(skins)},
            {"environmentsOwned", std::to_string(environments)}};
  }
};

const char* ToTheDeathScreen =
    "wait-visible MenuPanel 30\n"
    "tap PlayButton\n"
    "wait-visible SessionPanel 5\n"
    "wait-visible RespawnPanel 240\n"
    "tap DeclineButton\n"
    "wait-visible DeathPanel 5\n"
    "tap ContinueButton\n";

// The fresh scene's menu, and a run from it that starts from nothing.
const char* FreshMenu =
    "wait-visible MenuPanel 10\n"
    "expect-hidden SpecialOfferPopupPopup\n"
    "expect-hidden AdView\n"
    "tap PlayButton\n"
    "wait-visible SessionPanel 5\n"
    "expect-text ScoreText 0\n"
    "quit\n";

TEST_P(SpecialOfferFlow, ContinueWithTheInterstitialNotReady) {
  if (GetParam().ownsEveryCandidate)
    MakePlayer(EveryCandidateOwned());
  else
    MakePlayer({});
  if (HasFatalFailure()) return;
  const char* offer = GetParam().ownsEveryCandidate ? "expect-hidden SpecialOfferPopupPopup\n"
                                                    : "wait-visible SpecialOfferPopupPopup 5\n"
                                                      "expect-hidden MenuPanel\n"
                                                      "wait 1\n"
                                                      "expect-visible SpecialOfferPopupPopup\n"
                                                      "tap SpecialOfferPopupCloseButton\n";
  const RunResult r = Play(std::string(ToTheDeathScreen) + offer + FreshMenu);
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Players, SpecialOfferFlow,
                         ::testing::Values(OfferCase{"with_a_candidate_to_offer", false},
                                           OfferCase{"owning_every_candidate", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Buying the special offer in the real app: the one pack on offer is the starter pack (a skin and
// an environment, 500 coins and 3 boosters, for 3000 coins); one tap pays and grants it all, the
// offer shows it owned, and closing it goes on to the fresh run.
class SpecialOfferPurchaseFlow : public SpecialOfferFlow {
 protected:
  SpecialOfferPurchaseFlow() {
    json catalogue = json::parse(qftest::ReadFile(dir / "assets" / "catalogue.json"));
    catalogue["specialOfferPacks"] = json::array({"starter"});
    std::ofstream(dir / "assets" / "catalogue.json", std::ios::binary | std::ios::trunc)
        << catalogue.dump(2);
  }
};

TEST_F(SpecialOfferPurchaseFlow, OneTapPaysOnceAndGrantsThePackThenTheRunGoesOn) {
  MakePlayer({{"coins", "3100"}});
  if (HasFatalFailure()) return;
  const RunResult r = Play(std::string(ToTheDeathScreen) +
                           "wait-visible SpecialOfferPopupPopup 5\n"
                           "wait 1\n"
                           "expect-text SpecialOfferPopupCoinsPriceText 3000\n"
                           "expect-hidden SpecialOfferPopupGemsBuyButton\n"
                           "tap SpecialOfferPopupCoinsBuyButton\n"
                           "expect-visible SpecialOfferPopupOwnedIndicator\n"
                           "expect-hidden SpecialOfferPopupCoinsBuyButton\n"
                           "wait 1\n"
                           "tap SpecialOfferPopupCloseButton\n" +
                           FreshMenu);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string prefs = qftest::ReadFile(dir / "data" / "prefs.json");
  const int coins = std::stoi(qftest::StoredValue(prefs, "coins"));
  // What the run collected comes on top of 3100 - 3000 + 500.
  EXPECT_GE(coins, 600);
  EXPECT_LT(coins, 3100) << "the price was taken";
  EXPECT_EQ(std::stoi(qftest::StoredValue(prefs, "skinsOwned")) & 2, 2);
  EXPECT_EQ(std::stoi(qftest::StoredValue(prefs, "environmentsOwned")) & 2, 2);
  EXPECT_EQ(qftest::StoredValue(prefs, "boostCount"), "3");
}

}  // namespace
