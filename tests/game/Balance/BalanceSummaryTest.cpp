#include <gtest/gtest.h>

#include <vector>

#include "Balance/BalanceSummary.h"

namespace {

using nlohmann::json;

SimulationRun MakeRun(int score, double seconds, const char* death,
                      std::vector<double> sectorSeconds, int questLevel) {
  SimulationRun r;
  r.seed = static_cast<uint64_t>(score);
  r.score = score;
  r.seconds = seconds;
  r.deathCause = death;
  r.maxSector = static_cast<int>(sectorSeconds.size()) - 1;
  r.sectorSeconds = std::move(sectorSeconds);
  r.sectorStartScores = {0, 600, 3500, 8000};
  r.questLevel = questLevel;
  return r;
}

// Five runs by two players of three runs each (the second player plays two): an even count of
// scores would hide the median rule, so the even case has its own test below.
std::vector<SimulationRun> FiveRuns() {
  std::vector<SimulationRun> runs{
      MakeRun(700, 30.0, "gas", {10.0, 20.0}, 1), MakeRun(4000, 90.0, "bee", {10, 30, 50}, 1),
      MakeRun(300, 12.0, "gas", {12.0}, 2), MakeRun(9000, 150.0, "timeout", {8, 20, 40, 82}, 1),
      MakeRun(4000, 60.0, "gas", {9.0, 21.0, 30.0}, 3)};
  runs[0].coins = 30;
  runs[1].coins = 90;
  runs[3].coins = 150;
  runs[0].pickups = {{"coin", 30}, {"shield", 1}};
  runs[1].pickups = {{"coin", 90}};
  runs[4].keys = 1;
  runs[2].questsCompleted = 2;
  runs[4].questsCompleted = 1;
  return runs;
}

TEST(BalanceSummary, ModeFiguresComeFromTheRunsAsThePageReadsThem) {
  const json m = BalanceSummary::Mode(FiveRuns(), 3, {});
  EXPECT_EQ(m["score"], json::parse(R"({"mean": 3600.0, "median": 4000.0, "p90": 9000.0,
                                        "min": 300, "max": 9000})"));
  EXPECT_EQ(m["sectorStartScores"], json::parse("[0, 600, 3500, 8000]"));
  // Sector k's mean is over the runs that reached it: 5, 4, 3 and 1 of them.
  EXPECT_EQ(m["sectorSecondsMean"], json::parse("[9.8, 22.75, 40.0, 82.0]"));
  EXPECT_EQ(m["deaths"], json::parse(R"({"gas": 3, "bee": 1, "timeout": 1})"));
  // 342 game seconds = 5.7 minutes.
  EXPECT_EQ(m["perMinute"], json::parse(R"({"coins": 47.368, "keys": 0.175, "tokens": 0.0})"));
  EXPECT_EQ(m["pickupsPerRun"], json::parse(R"({"coin": 24.0, "shield": 0.2})"));
  // After a player's first run (runs 0 and 3), second (1 and 4), third (run 2 only).
  EXPECT_EQ(m["quests"],
            json::parse(R"({"completedPerRun": 0.6, "levelAfterRuns": [1.0, 2.0, 2.0]})"));
  // Of the two runs scoring the median 4000, the first in run order.
  EXPECT_EQ(m["medianRun"], json::parse(R"({"seed": 4000, "score": 4000, "timeline": []})"));

  const json& run3 = m["runs"][3];
  EXPECT_EQ(run3["player"], 1);
  EXPECT_EQ(run3["indexInPlayer"], 0);
  EXPECT_EQ(run3["death"], "timeout");
  EXPECT_EQ(run3["sectorSeconds"], json::parse("[8.0, 20.0, 40.0, 82.0]"));
}

TEST(BalanceSummary, WithAnEvenCountTheMedianRunIsTheLowerMiddleOne) {
  std::vector<SimulationRun> runs{MakeRun(500, 10, "gas", {10}, 0), MakeRun(100, 5, "gas", {5}, 0),
                                  MakeRun(900, 20, "gas", {20}, 0),
                                  MakeRun(700, 15, "gas", {15}, 0)};
  EXPECT_EQ(BalanceSummary::MedianRun(runs), 0u);
  const json m = BalanceSummary::Mode(runs, 50, {});
  EXPECT_EQ(m["score"]["median"], 600.0);  // as `quillfen sim` gives it
  EXPECT_EQ(m["medianRun"]["score"], 500);
  EXPECT_EQ(m["quests"]["levelAfterRuns"].size(), 4u);
}

TEST(BalanceSummary, TheTimelineIsRoundedAndTheDocumentCarriesTheOptions) {
  std::vector<SimulationSample> timeline{{0.0167, 0.0, -5.0, 0.0, 0.0},
                                         {0.5000001, 1.23456, -4.5, 2.4333, 1.0}};
  const json m = BalanceSummary::Mode({MakeRun(100, 5, "gas", {5}, 0)}, 50, timeline);
  EXPECT_EQ(m["medianRun"]["timeline"][1],
            json::parse(R"({"t": 0.5, "player": 1.235, "hazard": -4.5, "playerSpeed": 2.433,
                            "hazardSpeed": 1.0})"));

  BalanceSummary::Options o;
  o.runs = 1;
  o.seed = 9;
  o.modes = {"dropper"};
  const json doc = BalanceSummary::Document(o, 1.234, 3, {{"dropper", m}});
  EXPECT_EQ(doc["tool"], "quillfen balance");
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["options"], json::parse(R"({"runs": 1, "seed": 9, "runsPerPlayer": 50,
      "modes": ["dropper"], "maxSeconds": 600.0, "date": null, "sets": []})"));
  EXPECT_EQ(doc["cost"], json::parse(R"({"wallSeconds": 1.23, "workers": 3})"));
  o.date = "2027-01-05";
  EXPECT_EQ(BalanceSummary::Document(o, 0, 1, {})["options"]["date"], "2027-01-05");
}

}  // namespace
