#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/Services.h"

namespace {

// Every test starts on fresh local stand-ins of the phone's services: their stores live in memory
// for the whole process, so a cloud copy, a board or a consent answer one test left behind would
// otherwise reach the next test run in the same process (a saved game adopted mid-test reloads
// the scenes under it).
class FreshServices : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    qf::Services::InstallLocal(qf::Services::Immediate());
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Tests never touch a real display or sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
  return RUN_ALL_TESTS();
}
