// `quillfen sim --date`: the day the simulated runs believe it is decides the seasonal event and
// the network clock's day (a key a day), and every run reports the tokens it collected.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/RunCommand.h"

namespace {

using nlohmann::json;

qftest::RunResult Sim(const std::string& args, bool withStderr = false) {
  return qftest::RunCommand(std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") +
                            QF_BINARY_DIR + "/quillfen' sim " + args +
                            (withStderr ? " 2>&1" : " 2>/dev/null"));
}

int TotalTokens(const json& out) {
  int total = 0;
  for (const json& run : out["runs"]) {
    EXPECT_TRUE(run.contains("tokens")) << run.dump();
    total += run.value("tokens", 0);
  }
  return total;
}

int TotalKeys(const json& out) {
  int total = 0;
  for (const json& run : out["runs"]) total += run["pickups"].value("key", 0);
  return total;
}

struct ModeCase {
  const char* mode;
};

class SimDate : public testing::TestWithParam<ModeCase> {};

// The same seeds: inside an event the runs collect tokens, without a date none are placed.
TEST_P(SimDate, ADateInsideAnEventBringsTokensAndKeysAndNoDateBringsNone) {
  const std::string base =
      std::string("--mode ") + GetParam().mode + " --runs 3 --seed 21 --max-seconds 240";
  const qftest::RunResult with = Sim(base + " --date 2027-03-20");
  ASSERT_EQ(with.exitCode, 0) << with.output;
  const qftest::RunResult without = Sim(base);
  ASSERT_EQ(without.exitCode, 0) << without.output;
  EXPECT_GT(TotalTokens(json::parse(with.output)), 0) << with.output;
  EXPECT_EQ(TotalTokens(json::parse(without.output)), 0) << without.output;
  // Keys need a known day: none while the clock is unknown.
  EXPECT_GT(TotalKeys(json::parse(with.output)), 0) << with.output;
  EXPECT_EQ(TotalKeys(json::parse(without.output)), 0) << without.output;
}

INSTANTIATE_TEST_SUITE_P(Modes, SimDate, testing::Values(ModeCase{"jumper"}, ModeCase{"dropper"}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST(SimDateOption, ABadDateIsRefusedWithAClearLineAndNothingRuns) {
  struct Case {
    const char* date;
    const char* says;
  };
  const Case cases[] = {
      {"2027-02-30", "--date 2027-02-30 is not a calendar day written YYYY-MM-DD"},
      {"20-03-2027", "--date 20-03-2027 is not a calendar day"},
      {"tomorrow", "--date tomorrow is not a calendar day"},
      {"''", "--date  is not a calendar day"},
  };
  for (const Case& c : cases) {
    const qftest::RunResult r =
        Sim(std::string("--mode jumper --runs 1 --seed 1 --date ") + c.date, true);
    EXPECT_NE(r.exitCode, 0) << c.date;
    EXPECT_NE(r.output.find(std::string("quillfen sim: ") + c.says), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("\"runs\""), std::string::npos) << r.output;
  }
  const qftest::RunResult missing = Sim("--mode jumper --runs 1 --seed 1 --date", true);
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("--date needs a day written YYYY-MM-DD"), std::string::npos)
      << missing.output;
}

}  // namespace
