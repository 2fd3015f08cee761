#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "Autoplay/DropperSimulation.h"
#include "Autoplay/JumperSimulation.h"

namespace {

struct ModeCase {
  const char* name;
  SimulationRun (*play)(uint64_t, const SimulationOptions&);
};

template <class Sim>
SimulationRun Play(uint64_t seed, const SimulationOptions& o) {
  return Sim::PlayOne(seed, o);
}

class RunMeterTest : public ::testing::TestWithParam<ModeCase> {};

// What the balance report measures only reads the run: with the timeline recorded the run plays
// exactly as without, and the timeline follows it every half second along the run's axis.
TEST_P(RunMeterTest, AMeasuredRunPlaysAsAnUnmeasuredOne) {
  SimulationOptions o;
  o.maxSeconds = 25.0;
  const SimulationRun plain = GetParam().play(5, o);
  o.timeline = true;
  const SimulationRun measured = GetParam().play(5, o);

  EXPECT_EQ(measured.score, plain.score);
  EXPECT_EQ(measured.frames, plain.frames);
  EXPECT_EQ(measured.pickups, plain.pickups);
  EXPECT_EQ(measured.sectorSeconds, plain.sectorSeconds);
  EXPECT_EQ(measured.deathCause, plain.deathCause);
  EXPECT_TRUE(plain.timeline.empty());

  EXPECT_EQ(plain.sectorStartScores, (std::vector<int>{0, 600, 3500, 8000}));
  ASSERT_EQ(plain.sectorSeconds.size(), static_cast<size_t>(plain.maxSector) + 1);
  EXPECT_NEAR(std::accumulate(plain.sectorSeconds.begin(), plain.sectorSeconds.end(), 0.0),
              plain.seconds, 1e-6);
  EXPECT_EQ(plain.deathCause == "timeout", plain.death == "timeout");

  const std::vector<SimulationSample>& t = measured.timeline;
  // A sample on the first frame, then one at each half second (within the rounding of the
  // summed frame times).
  ASSERT_EQ(t.size(), static_cast<size_t>(std::floor((measured.seconds + 1e-4) / 0.5)) + 1);
  for (size_t i = 1; i < t.size(); ++i) {
    EXPECT_NEAR(t[i].t, 0.5 * static_cast<double>(i), 1.0 / 60) << i;
    EXPECT_NEAR(t[i].playerSpeed, (t[i].player - t[i - 1].player) / (t[i].t - t[i - 1].t), 1e-9);
    EXPECT_NEAR(t[i].hazardSpeed, (t[i].hazard - t[i - 1].hazard) / (t[i].t - t[i - 1].t), 1e-9);
  }
  // Both modes' runs go forward along their axis, the player and the hazard alike.
  EXPECT_GT(t.back().player, t.front().player + 5.0);
  EXPECT_GT(t.back().hazard, t.front().hazard + 5.0);
  EXPECT_EQ(t.front().playerSpeed, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RunMeterTest,
                         ::testing::Values(ModeCase{"Jumper", Play<JumperSimulation>},
                                           ModeCase{"Dropper", Play<DropperSimulation>}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
