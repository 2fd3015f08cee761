// `quillfen sim`: plays runs of a mode headless with the autopilot and prints what happened.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Autoplay/DropperSimulation.h"
#include "Autoplay/JumperSimulation.h"
#include "Scenes/ShippedAssets.h"
#include "_Base/SerializableDate.h"
#include "app/Commands.h"
#include "app/SimOptions.h"

namespace {

using nlohmann::ordered_json;

int Fail(const std::string& message) {
  std::fprintf(stderr, "quillfen sim: %s\n", message.c_str());
  return 1;
}

// Takes the scores by value, so sorting here leaves the caller's run order alone. With 7 scores
// and p = 0.9 the rank is ceil(6.3) = 7, which picks v[6], the largest.
double Percentile(std::vector<int> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  // Nearest-rank percentile.
  size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
  // A p of 0 gives rank 0, and rank - 1 would then wrap around; the clamp keeps the index inside
  // the vector.
  rank = std::clamp<size_t>(rank, 1, v.size());
  return v[rank - 1];
}

// An even count averages the two middle values: 3, 8, 5, 10 sorts to 3, 5, 8, 10 and gives 6.5.
// Dividing by 2.0 keeps the half.
double Median(std::vector<int> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

int RunSim(const std::vector<std::string>& args) {
  qf::app::SimOptions options;
  if (std::optional<std::string> bad = qf::app::ParseSimOptions(args, options)) return Fail(*bad);
  const std::string& mode = options.mode;
  const uint64_t runs = options.runs, seed = options.seed;
  const double maxSeconds = options.maxSeconds;
  const std::string& tracePath = options.trace;
  const std::string& date = options.date;
  std::string assetError;
  // The assets are checked before the trace is opened, since opening truncates: a start that fails
  // here leaves an earlier trace file as it was.
  if (!CheckShippedAssets(ShippedAssetPaths::Default(), assetError))
    return Fail("cannot start: " + assetError);

  std::ofstream traceFile;
  if (!tracePath.empty()) {
    traceFile.open(tracePath, std::ios::out | std::ios::trunc);
    if (!traceFile) return Fail("cannot write the trace to " + tracePath);
  }

  ordered_json out;
  out["mode"] = mode;
  out["seed"] = seed;
  out["runs"] = ordered_json::array();
  std::vector<int> scores;
  double totalSeconds = 0.0;
  int64_t totalFrames = 0;
  auto wallStart = std::chrono::steady_clock::now();
  // The quest line and the event's tokens carry over from run to run, as on a phone.
  std::string save;
  int questsCompleted = 0;
  // Run i plays with seed + i, so seed 7 with three runs uses 7, 8 and 9. Playing seed 9 alone may
  // still differ from that third run, because it would start from an empty save.
  for (uint64_t i = 0; i < runs; ++i) {
    std::ostream* trace = tracePath.empty() ? nullptr : &traceFile;
    JumperSimulation::Run r;
    // -1 marks a mode without this figure; the key is written further down just for values of 0 or
    // more, so jumper runs lack it.
    int holesSkippedMax = -1;
    if (mode == "dropper") {
      DropperSimulation::Options o;
      o.maxSeconds = maxSeconds;
      o.trace = trace;
      o.runIndex = static_cast<int>(i);
      o.save = save;
      o.date = date;
      DropperSimulation::Run d = DropperSimulation::PlayOne(seed + i, o);
      r = d;
      holesSkippedMax = d.holesSkippedMax;
      r.questsCompleted = d.questsCompleted;
      r.questLevel = d.questLevel;
      r.save = std::move(d.save);
    } else {
      JumperSimulation::Options o;
      o.maxSeconds = maxSeconds;
      o.trace = trace;
      o.runIndex = static_cast<int>(i);
      o.save = save;
      o.date = date;
      r = JumperSimulation::PlayOne(seed + i, o);
    }
    ordered_json j;
    j["seed"] = r.seed;
    j["score"] = r.score;
    j["coins"] = r.coins;
    // Rounding to thousandths is for the printed value alone; totalSeconds adds up the unrounded
    // r.seconds.
    j["seconds"] = std::round(r.seconds * 1000.0) / 1000.0;
    j["frames"] = r.frames;
    j["death"] = r.death;
    j["maxSector"] = r.maxSector;
    ordered_json pickups = ordered_json::object();
    for (auto& [k, n] : r.pickups) pickups[k] = n;
    j["pickups"] = pickups;
    j["beeKills"] = r.beeKills;
    j["beeHits"] = r.beeHits;
    if (holesSkippedMax >= 0) j["holesSkippedMax"] = holesSkippedMax;
    j["quests"] = {{"completed", r.questsCompleted}, {"levelAfter", r.questLevel}};
    j["tokens"] = r.tokens;
    questsCompleted += r.questsCompleted;
    // Hands this run's save to the next pass of the loop, where it becomes o.save. r.save is not
    // used after the move.
    save = std::move(r.save);
    out["runs"].push_back(j);
    scores.push_back(r.score);
    totalSeconds += r.seconds;
    totalFrames += r.frames;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Buffered trace data may first fail to reach the disk here, so the stream is flushed and tested
  // before any result is printed.
  if (traceFile.is_open()) {
    traceFile.flush();
    if (!traceFile) return Fail("writing the trace to " + tracePath + " failed");
  }
  double mean = 0.0;
  for (int s : scores) mean += s;
  mean /= static_cast<double>(scores.size());
  ordered_json summary;
  summary["meanScore"] = std::round(mean * 10.0) / 10.0;
  summary["medianScore"] = Median(scores);
  summary["p90Score"] = Percentile(scores, 0.9);
  summary["meanSeconds"] =
      std::round(totalSeconds / static_cast<double>(scores.size()) * 1000.0) / 1000.0;
  summary["meanQuestsCompleted"] =
      std::round(questsCompleted / static_cast<double>(scores.size()) * 100.0) / 100.0;
  // This is simulated frames per second of real time, so it varies between otherwise equal calls.
  // The test avoids dividing by a zero duration.
  summary["framesPerSecond"] =
      wall > 0.0 ? std::round(static_cast<double>(totalFrames) / wall) : 0.0;
  out["summary"] = summary;
  // The whole result goes out as one line at the end, so a failure above leaves stdout empty.
  std::cout << out.dump() << std::endl;
  return 0;
}

}  // namespace

qf::app::Command qf::app::SimCommand() {
  return {"sim",
          "plays runs headless with the autopilot: sim --mode jumper|dropper --runs N --seed S "
          "[--max-seconds T] [--trace FILE] [--date YYYY-MM-DD]",
          RunSim};
}
