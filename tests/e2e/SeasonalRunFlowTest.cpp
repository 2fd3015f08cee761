// The seasonal events in the runs as a player meets them: the real binary, headless, the date
// served by a local time server, the autopilot steering, the run screens read by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "support/DatedApp.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using qftest::RunResult;

// Inside "springBloom2027" (2027-03-15..05-31), and between "heartsDay2027" (ends 03-10) and it.
constexpr const char* InsideAnEvent = "2027-03-20";
constexpr const char* BetweenEvents = "2027-03-12";
constexpr const char* EventId = "springBloom2027";

class SeasonalRunFlow : public qftest::DatedApp {
 protected:
  SeasonalRunFlow() : DatedApp(InsideAnEvent) {}

  // `autoplay`: the autopilot plays run after run (taking the respawn offers) while the script
  // watches.
  RunResult Play(const std::string& script, bool autoplay = false) {
    return PlayWith(std::string("--headless --seed 5 ") + (autoplay ? "--autoplay " : "") +
                        "--time-url " + TimeUrl(),
                    script);
  }

  int StoredInt(const std::string& element) const {
    const std::string v = Stored(element);
    return v.empty() ? -1 : std::stoi(v);
  }

  // A returning player (onboarding and promotion seen) with these stored values.
  void MakePlayer(const std::map<std::string, std::string>& values) {
    const RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = Prefs();
    std::map<std::string, std::string> all = {{"tutorialDone", "true"},
                                              {"ferngrovePopupShown", "true"}};
    all.insert(values.begin(), values.end());
    ASSERT_TRUE(qftest::SetStoredValues(prefs, all));
    WritePrefs(prefs);
  }
};

// Runs go on (the autopilot's) until the first token has landed on the counter.
constexpr const char* UntilTheFirstToken =
    "wait-visible TokenCounter 900\n"
    "expect-text TokenCounterText 0/5\n"
    "wait 1\n"
    "expect-text TokenCounterText 1/5\n"
    "wait 1.5\n"
    "expect-hidden TokenCounter\n";

struct ModeCase {
  const char* name;
  const char* mode;  // the stored last opened mode
};

class TokensInBothModes : public SeasonalRunFlow, public testing::WithParamInterface<ModeCase> {};

// A date inside an event: the event starts for a new player, runs of the mode scatter its
// tokens, and the HUD counter counts the one collected, which the save keeps.
TEST_P(TokensInBothModes, ADateInsideAnEventPutsTokensInTheRunAndTheCounterCountsThem) {
  Serve(InsideAnEvent);
  MakePlayer({{"lastOpenedGameMode", GetParam().mode}});
  const RunResult r = Play(std::string(UntilTheFirstToken) + "quit\n", true);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("lastOpenedGameMode"), GetParam().mode);
  EXPECT_EQ(Stored("currentSeasonalEventId"), EventId);
  EXPECT_GE(StoredInt("currentSeasonalEventPickupsCount"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, TokensInBothModes,
                         testing::Values(ModeCase{"jumper", "0"}, ModeCase{"dropper", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four tokens into the first tier: the next token fills the bar, reaches tier 1 and shows the
// banner with the tier's number; the level is on disk and the bar starts again.
TEST_F(SeasonalRunFlow, TheTokenThatFillsATierShowsTheBannerAndRaisesTheLevel) {
  Serve(InsideAnEvent);
  MakePlayer({{"currentSeasonalEventId", EventId},
              {"currentSeasonalEventPickupsCount", "4"},
              {"currentSeasonalEventLevel", "0"}});
  const RunResult r = Play(
      "wait-visible SeasonalNewLevelShowerElement 900\n"
      "expect-text SeasonalNewLevelShowerLevelText 1\n"
      "expect-text TokenCounterText 4/5\n"
      "wait 1\n"
      "expect-text TokenCounterText 5/5\n"
      "wait-hidden SeasonalNewLevelShowerElement 10\n"
      "quit\n",
      true);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("currentSeasonalEventId"), EventId);
  EXPECT_EQ(StoredInt("currentSeasonalEventLevel"), 1);
  EXPECT_GE(StoredInt("currentSeasonalEventPickupsCount"), 0);
  EXPECT_LT(StoredInt("currentSeasonalEventPickupsCount"), 5);
}

// A date between two events: no event starts and long runs meet no token.
TEST_F(SeasonalRunFlow, ADateBetweenEventsPutsNoTokensInTheRun) {
  Serve(BetweenEvents);
  MakePlayer({});
  const RunResult r = Play(
      "wait-visible SessionPanel 30\n"
      "wait 150\n"
      "expect-hidden TokenCounter\n"
      "quit\n",
      true);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored("currentSeasonalEventId"), "");
  EXPECT_EQ(StoredInt("currentSeasonalEventPickupsCount"), 0);
  EXPECT_EQ(StoredInt("currentSeasonalEventLevel"), 0);
  // The runs went far past the height of a first token.
  EXPECT_GT(StoredInt("highscore"), 4000);
}

}  // namespace
