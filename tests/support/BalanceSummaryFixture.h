/*
 * Builds a JSON document in memory from a small seeded random generator. For each mode it makes
 * the runs one by one, adding every run to running totals as it goes, and then turns the totals
 * into means, rates and percentiles. The run with the median score also gets a made-up timeline.
 * Both modes draw from one random stream, jumper first, so changing the number of runs also
 * changes dropper's data. Nothing is read from outside, so equal arguments give equal output.
 */
#pragma once
// A small, made-up summary of `quillfen balance` in the command's format, for the page's tests.
// Its numbers are plausible and consistent (aggregates follow the runs) but come from no game.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace qftest {

// scoreScale changes scores and what follows from them (seconds, sectors, coins), but not the
// number of draws, so deaths, keys, quests and magnets stay the same for a given seed and run
// count. With zero runs the score figures are 0 and medianRun is null.
inline nlohmann::json BalanceSummaryFixture(int runsPerMode = 40, uint32_t seed = 1,
                                            double scoreScale = 1.0) {
  using nlohmann::json;
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&] {  // [0, 1)
    // Unsigned arithmetic wraps modulo 2^32 by design. The upper 24 bits become the result, so it
    // never reaches 1.
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 24);
  };
  const int perPlayer = 10;
  json modes = json::object();
  for (const std::string mode : {"jumper", "dropper"}) {
    const std::vector<double> starts{0, 600, 3500, 8000};
    json runs = json::array();
    std::vector<double> scores;
    double gas = 0, bee = 0, timeout = 0, minutes = 0, coins = 0, keys = 0, completed = 0;
    std::vector<double> sectorSum(4, 0.0), sectorRuns(4, 0.0);
    std::vector<double> levelSum(perPlayer, 0.0), levelRuns(perPlayer, 0.0);
    double coinPickups = 0, magnets = 0, bigCoins = 0;
    for (int i = 0; i < runsPerMode; ++i) {
      // Squaring the draw favours low scores. At scale 1 a draw of 0.5 gives 300 + 3500 = 3800,
      // hence 45.3 seconds, maxSector 2 and three sector times of 15.1.
      const double score = std::round(scoreScale * (300 + 14000 * std::pow(next(), 2.0)));
      const double seconds = std::round(10 * (20 + score / 150)) / 10;
      int maxSector = 0;
      while (maxSector < 3 && score >= starts[maxSector + 1]) ++maxSector;
      json sectorSeconds = json::array();
      for (int k = 0; k <= maxSector; ++k) {
        const double s = std::round(10 * seconds / (maxSector + 1)) / 10;
        sectorSeconds.push_back(s);
        sectorSum[k] += s;
        sectorRuns[k] += 1;
      }
      const double r = next();
      const std::string death = r < 0.8 ? "gas" : r < 0.95 ? "bee" : "timeout";
      (death == "gas" ? gas : death == "bee" ? bee : timeout) += 1;
      const int runCoins = int(seconds * 2), runKeys = next() < 0.3 ? 1 : 0;
      // The second draw happens only when the first fails: 40% of runs complete one quest, about
      // 6% two. A run therefore uses five or six draws, and adding or reordering one shifts all
      // later values.
      const int quests = next() < 0.4 ? 1 : next() < 0.1 ? 2 : 0;
      // Run 23 belongs to player 2 at index 3, which gives quest level 2.
      const int player = i / perPlayer, index = i % perPlayer;
      const int level = 1 + index / 3;
      levelSum[index] += level;
      levelRuns[index] += 1;
      json pickups = {{"coin", runCoins - 10}, {"bigCoin", 2}};
      // The comma keeps both assignments under the if; runs without a magnet lack the key.
      if (next() < 0.5) pickups["magnet"] = 1, magnets += 1;
      coinPickups += runCoins - 10;
      bigCoins += 2;
      runs.push_back({{"seed", i + 1},
                      {"player", player},
                      {"indexInPlayer", index},
                      {"score", score},
                      {"seconds", seconds},
                      {"death", death},
                      {"maxSector", maxSector},
                      {"sectorSeconds", sectorSeconds},
                      {"coins", runCoins},
                      {"keys", runKeys},
                      {"tokens", 0},
                      {"pickups", pickups},
                      {"questsCompleted", quests},
                      {"questLevel", level}});
      scores.push_back(score);
      minutes += seconds / 60;
      coins += runCoins;
      keys += runKeys;
      completed += quests;
    }
    json sectorMean = json::array();
    for (int k = 0; k < 4; ++k) {
      // A run counts towards every sector up to its highest, so only trailing sectors can be
      // missing and positions still match sector numbers.
      if (sectorRuns[k] > 0)
        sectorMean.push_back(std::round(10 * sectorSum[k] / sectorRuns[k]) / 10);
    }
    json levels = json::array();
    for (int i = 0; i < perPlayer; ++i) {
      if (levelRuns[i] > 0) levels.push_back(levelSum[i] / levelRuns[i]);
    }
    std::vector<double> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    const double n = double(sorted.size());
    json score = {{"mean", 0}, {"median", 0}, {"p90", 0}, {"min", 0}, {"max", 0}};
    json medianRun = nullptr;
    if (!sorted.empty()) {
      double sum = 0;
      for (double s : sorted) sum += s;
      // Takes the lower middle, index 19 of 40, rather than an average, so the score belongs to a
      // real run and the search below finds it.
      const double median = sorted[(sorted.size() - 1) / 2];
      score = {{"mean", sum / n},
               {"median", median},
               {"p90", sorted[size_t(std::ceil(0.9 * n)) - 1]},
               {"min", sorted.front()},
               {"max", sorted.back()}};
      // scores keeps run order, so this position also indexes runs; among equal scores the first
      // run wins.
      const auto it = std::find(scores.begin(), scores.end(), median);
      const double seconds = runs[size_t(it - scores.begin())]["seconds"].get<double>();
      json timeline = json::array();
      const double sign = 1.0;
      for (double t = 0; t <= seconds; t += 0.5) {
        // The speeds are the derivatives of the position formulas, so change each pair together.
        const double hazardSpeed = 1.0 + t / 60.0;
        const double player = 2.2 * t + 3 * std::sin(t / 3);
        const double hazard = -5 + t + t * t / 120.0;
        timeline.push_back({{"t", t},
                            {"player", sign * player},
                            {"hazard", sign * hazard},
                            {"playerSpeed", 2.2 + std::cos(t / 3)},
                            {"hazardSpeed", hazardSpeed}});
      }
      medianRun = {
          {"seed", size_t(it - scores.begin()) + 1}, {"score", median}, {"timeline", timeline}};
    }
    // Avoids dividing by zero when there are no runs.
    const double runsN = std::max(1.0, n);
    modes[mode] = {{"runs", runs},
                   {"score", score},
                   {"sectorStartScores", starts},
                   {"sectorSecondsMean", sectorMean},
                   {"deaths", {{"gas", gas}, {"bee", bee}, {"timeout", timeout}}},
                   {"perMinute",
                    {{"coins", minutes > 0 ? coins / minutes : 0.0},
                     {"keys", minutes > 0 ? keys / minutes : 0.0},
                     {"tokens", 0}}},
                   {"pickupsPerRun",
                    {{"coin", coinPickups / runsN},
                     {"bigCoin", bigCoins / runsN},
                     {"magnet", magnets / runsN}}},
                   {"quests", {{"completedPerRun", completed / runsN}, {"levelAfterRuns", levels}}},
                   {"medianRun", medianRun}};
  }
  return {{"tool", "quillfen balance"},
          {"version", 1},
          {"options",
           {{"runs", runsPerMode},
            {"seed", seed},
            {"runsPerPlayer", perPlayer},
            {"modes", {"jumper", "dropper"}},
            {"maxSeconds", 300},
            {"date", "2027-01-05"},
            {"sets", json::array()}}},
          {"cost", {{"wallSeconds", 1.5}, {"workers", 3}}},
          {"modes", modes}};
}

}  // namespace qftest
