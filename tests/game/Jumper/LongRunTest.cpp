#include <gtest/gtest.h>

#include <algorithm>

#include "Autoplay/JumperSimulation.h"
#include "engine/core/Object.h"

namespace {

// Pieces are trashed as fast as they are made: the live objects stay within a band over a long
// run (20 simulated minutes, every death respawned).
TEST(JumperLongRun, LiveObjectsStayBounded) {
  JumperSimulation::Endless run(7);
  run.Frames(60 * 60 * 2);
  size_t early = qf::Object::LiveCount();
  size_t peak = 0;
  for (int minute = 2; minute < 20; ++minute) {
    ASSERT_TRUE(run.Frames(60 * 60));
    peak = std::max(peak, qf::Object::LiveCount());
  }
  EXPECT_LT(peak, early * 2 + 200) << "early " << early << ", peak " << peak;
}

}  // namespace
