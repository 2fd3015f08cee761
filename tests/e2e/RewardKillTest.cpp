// Rewards that pay while a popup or a screen is up, killed by SIGKILL between the player's tap (or
// the screen's appearance) and the end of its animation: the real binary, headless. Whatever the
// moment, the record on disk holds the flow's change whole or not at all: nothing taken, or
// everything granted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>

#include "support/KillDuringFlow.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunCommand.h"
#include "support/ServedDate.h"
#include "support/StoredRecord.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using qftest::StoredInt;
using qftest::StoredValue;

// Inside "heartsDay2027" (2027-02-01..03-10), after "winterTale2026" ended on 2027-01-10.
constexpr const char* InsideHearts = "2027-02-15";

enum class Flow { TierCollect, SkipTier, EventFinished, LevelUp, Respawn, SessionEffect };

struct KillCase {
  const char* name;
  Flow flow;
  // Script commands from the flow's popup (its tap, an ad, a wait) up to the kill.
  const char* moment;
  // Kill only once the file on disk shows the flow's first change (the debit): a kill there finds
  // a flow that writes its change in parts half done.
  bool afterTheDebitIsOnDisk = false;
  // Shares of the reward beyond the first that the moment has paid (the ad's double: 1 once the
  // ad reported its reward).
  int adShares = 0;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

std::string SetOf(const std::string& prefs, const std::string& element) {
  std::smatch m;
  if (std::regex_search(prefs, m, std::regex("<" + element + ">(.*?)</" + element + ">")))
    return m[1];
  return "";
}

class RewardKill : public ::testing::TestWithParam<KillCase> {
 protected:
  RewardKill() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() /
          ("qf_e2e_rewardkill_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    server.Server().Get("/date", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", qftest::HttpDate(InsideHearts));
    });
    server.Start();
  }
  ~RewardKill() override { fs::remove_all(dir); }

  bool Dated(Flow f) const {
    return f == Flow::TierCollect || f == Flow::SkipTier || f == Flow::EventFinished;
  }
  std::vector<std::string> Args(Flow f) {
    std::vector<std::string> a = {"--headless", "--seed", "3"};
    if (Dated(f)) {
      a.insert(a.end(), {"--time-url", server.Url("/date")});
    } else {
      a.push_back("--offline");
    }
    return a;
  }

  // A returning player (onboarding, promotion and today's wheel done, no event ended) with these
  // stored values; `eventId` runs for the player ("" for none).
  void MakePlayer(Flow f, const std::string& eventId,
                  const std::map<std::string, std::string>& values) {
    std::string args;
    for (const std::string& a : Args(f)) args += " '" + a + "'";
    std::ofstream(dir / "first.script") << "wait-visible OnboardingPanel 30\nquit\n";
    const qftest::RunResult first =
        qftest::RunCommand(std::string("SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR + "/quillfen'" +
                           args + " --script '" + (dir / "first.script").string() +
                           "' --data-dir '" + (dir / "data").string() + "' 2>&1");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = qftest::ReadFile(dir / "data" / "prefs.json");
    std::map<std::string, std::string> all = {
        {"tutorialDone", "true"},
        {"ferngrovePopupShown", "true"},
        {"dailyRewardClaimDay", std::to_string(qftest::DayOfYear(InsideHearts))}};
    for (const auto& [k, v] : values) all[k] = v;
    ASSERT_TRUE(qftest::SetStoredValues(prefs, all));
    prefs = std::regex_replace(
        prefs, std::regex("<currentSeasonalEventId( />|>[^<]*</currentSeasonalEventId>)"),
        eventId.empty() ? "<currentSeasonalEventId />"
                        : "<currentSeasonalEventId>" + eventId + "</currentSeasonalEventId>");
    prefs = std::regex_replace(prefs,
                               std::regex("<endedSeasonalEvents( />|>.*?</endedSeasonalEvents>)"),
                               "<endedSeasonalEvents />");
    prefs = std::regex_replace(
        prefs,
        std::regex(
            "<currentSeasonalEventClaimedRewards( />|>.*?</currentSeasonalEventClaimedRewards>)"),
        "<currentSeasonalEventClaimedRewards />");
    std::ofstream(dir / "data" / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  }

  // The first active jumper slot set to quest `id`.
  void SetFirstJumperQuest(int id) {
    const fs::path file = dir / "data" / "prefs.json";
    nlohmann::json doc = nlohmann::json::parse(qftest::ReadFile(file));
    std::string save = doc["save"].get<std::string>();
    std::smatch slot;
    ASSERT_TRUE(std::regex_search(save, slot, std::regex("<activeQuestIdsJumper>\\s*<int>(\\d+)")));
    save.replace(static_cast<size_t>(slot.position(1)), static_cast<size_t>(slot.length(1)),
                 std::to_string(id));
    doc["save"] = save;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump();
  }

  // The text an element showed in the dump the script wrote.
  std::string DumpedText(const std::string& name) const {
    std::ifstream in(dir / "screen.json");
    if (!in) return "";
    nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (!all.is_array()) return "";
    for (const auto& e : all)
      if (e.value("name", "") == name && e["text"].is_string()) return e["text"];
    return "";
  }
  int DumpedCoins(const std::string& name) const {
    std::string t = DumpedText(name);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    return t.empty() ? -1 : std::stoi(t);
  }
  std::string Dump() const { return "dump " + (dir / "screen.json").string() + "\n"; }

  fs::path dir;
  qftest::LoopbackHttpServer server;
};

constexpr const char* OpenEvent =
    "wait-visible MenuPanel 30\n"
    "wait 0.5\n"
    "tap SeasonalEventButton\n"
    "wait-visible SeasonalEventPopupPopup 5\n"
    "wait 1.2\n";

// The autopilot plays a while (picking up coins), then the character falls to its death.
constexpr const char* UntilDeath =
    "wait-visible MenuPanel 30\n"
    "tap PlayButton\n"
    "wait-visible SessionPanel 5\n"
    "autoplay on\n"
    "wait 15\n"
    "autoplay off\n"
    "wait-visible RespawnPanel 240\n";

TEST_P(RewardKill, LeavesNothingTakenOrEverythingGranted) {
  const KillCase& c = GetParam();
  std::string script;
  std::function<bool(const std::string&)> debitOnDisk;
  switch (c.flow) {
    case Flow::TierCollect:
      MakePlayer(c.flow, "heartsDay2027", {{"currentSeasonalEventLevel", "1"}, {"coins", "0"}});
      script = std::string(OpenEvent) +
               "tap SeasonalEventPopupSeasonalRewardElements0\n"
               "wait-visible SeasonalEventCollectPopupPopup 5\n";
      debitOnDisk = [](const std::string& p) {
        return SetOf(p, "currentSeasonalEventClaimedRewards").find("<int>0</int>") !=
               std::string::npos;
      };
      break;
    case Flow::SkipTier:
      MakePlayer(c.flow, "heartsDay2027",
                 {{"currentSeasonalEventLevel", "5"},
                  {"currentSeasonalEventPickupsCount", "3"},
                  {"gems", "100"}});
      script = std::string(OpenEvent) +
               "tap SeasonalEventPopupSkipTierButton\n"
               "wait-visible SeasonalEventSkipTierPopupPopup 5\n"
               "tap SeasonalEventSkipTierPopupConfirmBuyButton\n";
      debitOnDisk = [](const std::string& p) { return StoredInt(p, "gems") != 100; };
      break;
    case Flow::EventFinished:
      MakePlayer(c.flow, "winterTale2026", {{"currentSeasonalEventLevel", "3"}, {"coins", "0"}});
      script = "wait-visible SeasonalEventFinishedPopupPopup 30\n";
      debitOnDisk = [](const std::string& p) {
        return SetOf(p, "endedSeasonalEvents").find("winterTale2026") != std::string::npos;
      };
      break;
    case Flow::LevelUp:
      // One quest short of level 2 (50 coins), the played-game quest in the first slot.
      MakePlayer(c.flow, "", {{"questsDoneCount", "9"}, {"coins", "0"}});
      SetFirstJumperQuest(0);
      script = std::string(UntilDeath) + "wait-visible DeathPanel 10\n" + Dump() +
               "wait-visible LevelPopupPopup 5\n";
      debitOnDisk = [](const std::string& p) { return StoredInt(p, "level") == 2; };
      break;
    case Flow::Respawn:
      // No new high score at the death: nothing else would write the run's coins.
      MakePlayer(c.flow, "", {{"highscore", "100000000"}, {"coins", "0"}});
      script = std::string(UntilDeath) + Dump();
      break;
    case Flow::SessionEffect:
      MakePlayer(c.flow, "", {{"highscore", "100000000"}, {"coins", "1000"}, {"boostCount", "0"}});
      script =
          "wait-visible MenuPanel 30\n"
          "tap PlayButton\n"
          "wait-visible SessionEffectsUIBoostElementButton 5\n"
          "tap SessionEffectsUIBoostElementButton\n";
      debitOnDisk = [](const std::string& p) { return StoredInt(p, "coins") < 1000; };
      break;
  }
  if (HasFatalFailure()) return;
  std::vector<std::string> command = {std::string(QF_BINARY_DIR) + "/quillfen"};
  for (const std::string& a : Args(c.flow)) command.push_back(a);
  const qftest::KilledRecord killed = qftest::KillDuringFlow(
      command, dir, script + c.moment,
      c.afterTheDebitIsOnDisk ? debitOnDisk : std::function<bool(const std::string&)>{});
  ASSERT_TRUE(killed.reached) << "the script never reached its kill moment:\n" << killed.output;
  ASSERT_TRUE(killed.killed) << "the app ended before the kill:\n" << killed.output;
  const std::string& prefs = killed.prefs;
  ASSERT_FALSE(prefs.empty()) << killed.output;

  const int coins = StoredInt(prefs, "coins");
  switch (c.flow) {
    case Flow::TierCollect: {
      const bool claimed =
          SetOf(prefs, "currentSeasonalEventClaimedRewards").find("<int>0</int>") !=
          std::string::npos;
      EXPECT_EQ(coins, claimed ? 125 * (1 + c.adShares) : 0) << "tier 1 claimed: " << claimed;
      break;
    }
    case Flow::SkipTier: {
      const int level = StoredInt(prefs, "currentSeasonalEventLevel");
      EXPECT_EQ(StoredInt(prefs, "gems"), level == 6 ? 72 : 100) << "level " << level;
      EXPECT_EQ(StoredInt(prefs, "currentSeasonalEventPickupsCount"), level == 6 ? 0 : 3);
      EXPECT_TRUE(level == 5 || level == 6) << level;
      break;
    }
    case Flow::EventFinished: {
      const bool ended =
          SetOf(prefs, "endedSeasonalEvents").find("winterTale2026") != std::string::npos;
      EXPECT_EQ(coins, ended ? 500 * (1 + c.adShares) : 0) << "event closed: " << ended;
      if (!ended) {
        EXPECT_EQ(StoredValue(prefs, "currentSeasonalEventId"), "winterTale2026");
      }
      break;
    }
    case Flow::LevelUp: {
      // The run's own coins are on disk with its judgement; the level adds its 50 to them.
      const int run = DumpedCoins("DeathCoinsText");
      ASSERT_GE(run, 0) << killed.output;
      const int level = StoredInt(prefs, "level");
      EXPECT_EQ(coins, level == 2 ? run + 50 * (1 + c.adShares) : run)
          << "level " << level << ", run coins " << run;
      EXPECT_TRUE(level == 1 || level == 2) << level;
      break;
    }
    case Flow::Respawn: {
      // The coins the offer shows are on disk before it asks for the ad; the respawn itself
      // stores nothing.
      const int shown = DumpedCoins("RespawnCoinsText");
      ASSERT_GT(shown, 0) << "the run picked up no coins\n" << killed.output;
      EXPECT_EQ(coins, shown);
      EXPECT_EQ(StoredInt(prefs, "highscore"), 100000000);
      break;
    }
    case Flow::SessionEffect:
      // The booster starts in the frame of the tap that pays for it; the price is taken once,
      // from coins that may include the few the run picked up before the tap.
      EXPECT_EQ(StoredInt(prefs, "boostCount"), 0);
      EXPECT_TRUE(coins == 1000 || (coins >= 900 && coins < 950)) << coins;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, RewardKill,
    ::testing::Values(
        KillCase{"TierCollectAtTheTap", Flow::TierCollect,
                 "tap SeasonalEventCollectPopupCollectButton\n"},
        KillCase{"TierCollectWhileClosing", Flow::TierCollect,
                 "tap SeasonalEventCollectPopupCollectButton\nwait-real 0.2\n"},
        KillCase{"TierCollectOnceWritten", Flow::TierCollect,
                 "tap SeasonalEventCollectPopupCollectButton\n", true},
        KillCase{"TierCollectDuringTheAd", Flow::TierCollect,
                 "tap SeasonalEventCollectPopupAdButton\nwait-visible AdView 5\nwait-real 1\n"},
        KillCase{"TierCollectAfterTheAd", Flow::TierCollect,
                 "tap SeasonalEventCollectPopupAdButton\nwait-visible AdView 5\nwait-real 5.2\n"
                 "tap AdCloseButton\nwait-hidden SeasonalEventCollectPopupPopup 5\n",
                 false, 1},
        KillCase{"SkipTierAtTheTap", Flow::SkipTier, ""},
        KillCase{"SkipTierDuringTheBanner", Flow::SkipTier, "wait 0.3\n"},
        KillCase{"SkipTierOnceWritten", Flow::SkipTier, "", true},
        KillCase{"EventFinishedWhileOffered", Flow::EventFinished, "", true},
        KillCase{"EventFinishedAtTheCollect", Flow::EventFinished,
                 "tap SeasonalEventFinishedPopupCollectButton\n"},
        KillCase{"EventFinishedWhileClosing", Flow::EventFinished,
                 "tap SeasonalEventFinishedPopupCollectButton\nwait-real 0.2\n"},
        KillCase{
            "EventFinishedDuringTheAd", Flow::EventFinished,
            "tap SeasonalEventFinishedPopupShowAdButton\nwait-visible AdView 5\nwait-real 1\n"},
        KillCase{
            "EventFinishedAfterTheAd", Flow::EventFinished,
            "tap SeasonalEventFinishedPopupShowAdButton\nwait-visible AdView 5\n"
            "wait-real 5.2\ntap AdCloseButton\nwait-hidden SeasonalEventFinishedPopupPopup 5\n",
            false, 1},
        KillCase{"LevelUpWhileOffered", Flow::LevelUp, "", true},
        KillCase{"LevelUpDuringTheAd", Flow::LevelUp,
                 "tap LevelPopupCollectDoubleButton\nwait-visible AdView 5\nwait-real 1\n"},
        KillCase{"LevelUpAfterTheAd", Flow::LevelUp,
                 "tap LevelPopupCollectDoubleButton\nwait-visible AdView 5\nwait-real 5.2\n"
                 "tap AdCloseButton\nwait-hidden LevelPopupPopup 5\n",
                 false, 1},
        KillCase{"LevelUpAtTheCollect", Flow::LevelUp, "tap LevelPopupCollectButton\n"},
        KillCase{"LevelUpWhileClosing", Flow::LevelUp,
                 "tap LevelPopupCollectButton\nwait-real 0.2\n"},
        KillCase{"RespawnWhileOffered", Flow::Respawn, ""},
        KillCase{"RespawnDuringTheAd", Flow::Respawn,
                 "tap RespawnButton\nwait-visible AdView 5\nwait-real 1\n"},
        KillCase{"RespawnAfterTheAd", Flow::Respawn,
                 "tap RespawnButton\nwait-visible AdView 5\nwait-real 5.2\ntap AdCloseButton\n"
                 "wait-hidden RespawnPanel 5\n"},
        KillCase{"SessionEffectAtTheTap", Flow::SessionEffect, ""},
        KillCase{"SessionEffectOnceWritten", Flow::SessionEffect, "", true},
        KillCase{"SessionEffectAfterTheBar", Flow::SessionEffect, "wait 5.5\n"}),
    [](const ::testing::TestParamInfo<KillCase>& i) { return std::string(i.param.name); });

}  // namespace
