/*
 * Runs short simulated games of either mode and checks both the totals they report and the JSON
 * trace they write. Play is a template over the simulation type that turns that type's own run
 * result into a common Summary, so one test body serves both modes. ModeCase pairs such an
 * instance with the key lists its trace lines must show. The test plays the same seed twice,
 * compares the two summaries, then reads the first trace line by line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "Autoplay/DropperSimulation.h"
#include "Autoplay/JumperSimulation.h"

namespace {

// What a short simulated run reports, the same for either mode.
struct Summary {
  int score;
  int64_t frames;
  double seconds;
  std::string death;
  int maxSector;
  std::string trace;
};

template <class Sim>
Summary Play(uint64_t seed, double maxSeconds) {
  std::ostringstream trace;
  typename Sim::Options o;
  o.maxSeconds = maxSeconds;
  o.trace = &trace;
  // The test looks for this 3 under "run" in the trace lines, so the two numbers must change
  // together.
  o.runIndex = 3;
  const typename Sim::Run r = Sim::PlayOne(seed, o);
  EXPECT_EQ(r.seed, seed);
  return {r.score, r.frames, r.seconds, r.death, r.maxSector, trace.str()};
}

struct ModeCase {
  const char* name;
  Summary (*play)(uint64_t, double);
  std::vector<std::string> frameKeys;
  std::vector<std::string> pieceKeys;
};

// Relies on ordered_json keeping the keys as they stand in the line; plain nlohmann::json would
// sort them and hide a change of order.
std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

class SimulationTest : public ::testing::TestWithParam<ModeCase> {};

// A run cut short by the time limit: it is a "timeout" that lasted the limit, the same for the
// same seed, and its trace keeps the line contract (keys in order, the run's index, frames
// counted from 1 without gaps).
TEST_P(SimulationTest, AShortRunIsRepeatableAndItsTraceKeepsTheContract) {
  const ModeCase& c = GetParam();
  const Summary a = c.play(11, 6.0);
  const Summary b = c.play(11, 6.0);
  EXPECT_EQ(a.death, "timeout");
  EXPECT_GE(a.seconds, 6.0);
  EXPECT_LT(a.seconds, 6.1);
  // At 60 frames a second the limit of 6 seconds is 360 frames, so 358 to 362 pass.
  EXPECT_NEAR(static_cast<double>(a.frames), 6.0 * 60.0, 2.0);
  EXPECT_GT(a.score, 0);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.trace, b.trace);

  std::istringstream lines(a.trace);
  std::string line;
  int64_t lastFrame = 0;
  int pieces = 0;
  while (std::getline(lines, line)) {
    const auto j = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(j["run"], 3);
    // Piece lines have a "frame" key too, but stay out of the numbering check: one written between
    // frames 41 and 42 neither makes a gap nor counts as a frame.
    if (j.contains("piece")) {
      ++pieces;
      EXPECT_EQ(Keys(j), c.pieceKeys) << line;
      continue;
    }
    EXPECT_EQ(Keys(j), c.frameKeys) << line;
    EXPECT_EQ(j["frame"].get<int64_t>(), lastFrame + 1);
    lastFrame = j["frame"].get<int64_t>();
  }
  EXPECT_GT(pieces, 0);
  EXPECT_GT(lastFrame, a.frames);  // the menu's frames are traced too
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SimulationTest,
    ::testing::Values(
        ModeCase{"Jumper",
                 Play<JumperSimulation>,
                 {"run", "frame", "t", "score", "playerX", "playerY", "vy", "gasY", "gasSpeed",
                  "lowerEdge", "upperEdge", "frontier", "queue", "invincible"},
                 {"run", "frame", "piece", "frontierBefore", "gap", "sector", "pickup"}},
        ModeCase{"Dropper",
                 Play<DropperSimulation>,
                 {"run", "frame", "t", "score", "playerX", "playerY", "vy", "cameraY", "lowerEdge",
                  "upperEdge", "speed", "gameSpeedFactor", "lastPlatformHeight", "queue",
                  "invincible", "skippedInRow"},
                 {"run", "frame", "piece", "frontierBefore", "gap", "sector", "x", "hole", "bee",
                  "blocker", "pickup", "key", "token", "coins", "bigCoins"}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
