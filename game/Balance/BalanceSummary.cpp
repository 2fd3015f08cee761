/*
 * Turns played simulation runs into the JSON summary of a balance report. Run converts a single
 * run, Mode folds a vector of runs into the figures for one mode, and Document wraps the finished
 * mode parts with the options and the cost. No state is kept between calls. The timeline given to
 * Mode has to belong to the run that MedianRun picks from the same vector, because Mode calls
 * MedianRun again for the seed and score it writes beside that timeline. Keys appear in the output
 * in the order they are assigned, since ordered_json keeps insertion order.
 */
#include "Balance/BalanceSummary.h"

#include <algorithm>
#include <cmath>
#include <map>

using nlohmann::ordered_json;

namespace {

// Divides by `scale` (a power of ten) last, as `quillfen sim` rounds, so a rounded figure prints
// as its few decimals.
double Round(double v, double scale) { return std::round(v * scale) / scale; }
// Three decimals: 12.34567 becomes 12346 / 1000 = 12.346.
double Milli(double v) { return Round(v, 1000.0); }

// Zero for an empty group avoids 0/0, whose NaN the JSON library would write as null.
double Mean(double total, size_t n) { return n ? total / static_cast<double>(n) : 0.0; }

std::vector<int> SortedScores(const std::vector<SimulationRun>& runs) {
  std::vector<int> s;
  s.reserve(runs.size());
  for (const SimulationRun& r : runs) s.push_back(r.score);
  std::sort(s.begin(), s.end());
  return s;
}

// As `quillfen sim` gives them: the median of an even count is the mean of the middle two; the
// percentile is the nearest rank.
double Median(const std::vector<int>& sorted) {
  const size_t n = sorted.size();
  if (n == 0) return 0.0;
  return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

// With 25 scores and p = 0.9, the rank is ceil(22.5) = 23, so the result is sorted[22], always a
// score some run really had.
double Percentile(const std::vector<int>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  // Ranks count from 1; the clamp keeps p = 0 from indexing before the first score.
  rank = std::clamp<size_t>(rank, 1, sorted.size());
  return sorted[rank - 1];
}

}  // namespace

ordered_json BalanceSummary::Run(const SimulationRun& r, int player, int indexInPlayer) {
  ordered_json j;
  j["seed"] = r.seed;
  j["player"] = player;
  j["indexInPlayer"] = indexInPlayer;
  j["score"] = r.score;
  j["seconds"] = Milli(r.seconds);
  j["death"] = r.deathCause;
  j["maxSector"] = r.maxSector;
  ordered_json sectors = ordered_json::array();
  for (double s : r.sectorSeconds) sectors.push_back(Milli(s));
  j["sectorSeconds"] = sectors;
  j["coins"] = r.coins;
  j["keys"] = r.keys;
  j["tokens"] = r.tokens;
  ordered_json pickups = ordered_json::object();
  for (const auto& [kind, n] : r.pickups) pickups[kind] = n;
  j["pickups"] = pickups;
  j["questsCompleted"] = r.questsCompleted;
  j["questLevel"] = r.questLevel;
  return j;
}

size_t BalanceSummary::MedianRun(const std::vector<SimulationRun>& runs) {
  const std::vector<int> sorted = SortedScores(runs);
  // Takes the lower middle (index 1 of 4, index 2 of 5) instead of Median's average, which may
  // match no run. With no runs the unsigned subtraction would wrap, hence the precondition.
  const int median = sorted[(sorted.size() - 1) / 2];
  for (size_t i = 0; i < runs.size(); ++i)
    if (runs[i].score == median) return i;
  return 0;
}

ordered_json BalanceSummary::Mode(const std::vector<SimulationRun>& runs, int runsPerPlayer,
                                  const std::vector<SimulationSample>& timeline) {
  const size_t n = runs.size();
  // At least 1, because it is a divisor below and the stride of the quest level loop, which would
  // never advance on 0.
  const size_t perPlayer = static_cast<size_t>(std::max(runsPerPlayer, 1));
  ordered_json mode;
  ordered_json list = ordered_json::array();
  // With 50 runs per player, run 73 is player 1, index 23.
  for (size_t i = 0; i < n; ++i)
    list.push_back(Run(runs[i], static_cast<int>(i / perPlayer), static_cast<int>(i % perPlayer)));
  mode["runs"] = std::move(list);

  const std::vector<int> sorted = SortedScores(runs);
  double scoreTotal = 0.0;
  for (int s : sorted) scoreTotal += s;
  mode["score"] = {{"mean", Round(Mean(scoreTotal, n), 10.0)},
                   {"median", Median(sorted)},
                   {"p90", Percentile(sorted, 0.9)},
                   {"min", sorted.empty() ? 0 : sorted.front()},
                   {"max", sorted.empty() ? 0 : sorted.back()}};

  std::vector<int> starts;
  for (const SimulationRun& r : runs)
    if (!r.sectorStartScores.empty()) {
      starts = r.sectorStartScores;
      break;
    }
  mode["sectorStartScores"] = starts;

  // Covers the longest list seen, so a sector with a start score but no recorded time still gets
  // an entry.
  size_t sectors = starts.size();
  for (const SimulationRun& r : runs) sectors = std::max(sectors, r.sectorSeconds.size());
  ordered_json sectorMeans = ordered_json::array();
  for (size_t k = 0; k < sectors; ++k) {
    double total = 0.0;
    size_t reached = 0;
    // Runs that never got to sector k are left out of its mean, not counted as zero: times of 10
    // and 20 plus one run that fell short give 15, not 10.
    for (const SimulationRun& r : runs)
      if (k < r.sectorSeconds.size() && r.maxSector >= static_cast<int>(k)) {
        total += r.sectorSeconds[k];
        ++reached;
      }
    sectorMeans.push_back(Milli(Mean(total, reached)));  // 0 when no run reached it
  }
  mode["sectorSecondsMean"] = std::move(sectorMeans);

  std::map<std::string, int> deaths{{"gas", 0}, {"bee", 0}, {"timeout", 0}};
  double seconds = 0.0, coins = 0.0, keys = 0.0, tokens = 0.0, quests = 0.0;
  std::map<std::string, double> pickups;
  for (const SimulationRun& r : runs) {
    ++deaths[r.deathCause];
    seconds += r.seconds;
    coins += r.coins;
    keys += r.keys;
    tokens += r.tokens;
    quests += r.questsCompleted;
    for (const auto& [kind, count] : r.pickups) pickups[kind] += count;
  }
  mode["deaths"] = {{"gas", deaths["gas"]}, {"bee", deaths["bee"]}, {"timeout", deaths["timeout"]}};
  // Rates divide total by total time, so long runs weigh more: 10 coins in 60 s and 10 in 30 s
  // give 20 / 1.5 = 13.333, not the 15 of averaged rates.
  const double minutes = seconds / 60.0;
  auto perMinute = [&](double total) { return minutes > 0.0 ? Milli(total / minutes) : 0.0; };
  mode["perMinute"] = {
      {"coins", perMinute(coins)}, {"keys", perMinute(keys)}, {"tokens", perMinute(tokens)}};
  ordered_json perRun = ordered_json::object();
  // Divides by all runs, so a run without this kind counts as zero.
  for (const auto& [kind, total] : pickups) perRun[kind] = Milli(Mean(total, n));
  mode["pickupsPerRun"] = std::move(perRun);

  ordered_json levels = ordered_json::array();
  // Entry i averages the level after each player's run i. With 120 runs at 50 per player, entry 10
  // uses runs 10, 60 and 110, but entry 30 only 30 and 80, as the last player stopped short.
  for (size_t i = 0; i < perPlayer && i < n; ++i) {
    double total = 0.0;
    size_t players = 0;
    for (size_t at = i; at < n; at += perPlayer) {
      total += runs[at].questLevel;
      ++players;
    }
    levels.push_back(Milli(Mean(total, players)));
  }
  mode["quests"] = {{"completedPerRun", Milli(Mean(quests, n))}, {"levelAfterRuns", levels}};

  ordered_json median;
  if (n) {
    const SimulationRun& m = runs[MedianRun(runs)];
    median["seed"] = m.seed;
    median["score"] = m.score;
  }
  ordered_json samples = ordered_json::array();
  for (const SimulationSample& s : timeline)
    samples.push_back({{"t", Milli(s.t)},
                       {"player", Milli(s.player)},
                       {"hazard", Milli(s.hazard)},
                       {"playerSpeed", Milli(s.playerSpeed)},
                       {"hazardSpeed", Milli(s.hazardSpeed)}});
  median["timeline"] = std::move(samples);
  mode["medianRun"] = std::move(median);
  return mode;
}

ordered_json BalanceSummary::Document(const Options& o, double wallSeconds, int workers,
                                      const ordered_json& modes) {
  ordered_json doc;
  doc["tool"] = Tool;
  doc["version"] = Version;
  ordered_json options;
  options["runs"] = o.runs;
  options["seed"] = o.seed;
  options["runsPerPlayer"] = o.runsPerPlayer;
  options["modes"] = o.modes;
  options["maxSeconds"] = o.maxSeconds;
  // A missing date is written as null, so the key is present either way.
  if (o.date.empty())
    options["date"] = nullptr;
  else
    options["date"] = o.date;
  options["sets"] = o.sets;
  doc["options"] = std::move(options);
  doc["cost"] = {{"wallSeconds", Round(wallSeconds, 100.0)}, {"workers", workers}};
  doc["modes"] = modes;
  return doc;
}
