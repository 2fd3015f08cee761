/*
 * Runs frames until a quit is requested or signalled or the limit is reached, then calls `ended`
 * and returns the number of frames run.
 */
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace qf {

int64_t Engine::Run(int64_t maxFrames, std::function<int()> ended) {
  using namespace std::chrono;
  auto wall = [] { return duration<double>(steady_clock::now().time_since_epoch()).count(); };
  int64_t n = 0;
  // A negative `maxFrames` means no limit.
  while (!quitRequested && (maxFrames < 0 || n < maxFrames)) {
    if (QuitSignalled()) {
      RequestQuit();
      break;
    }
    double start = wall();
    Frame();
    ++n;
    if (!options.simulatedClock) {
      int fps = Application::TargetFrameRate();
      if (fps > 0) {
        // At 50 frames per second, a frame that took 5 ms leaves 15 ms to sleep.
        double left = 1.0 / fps - (wall() - start);
        if (left > 0) std::this_thread::sleep_for(duration<double>(left));
      }
    }
  }
  if (ended) ended();
  return n;
}

}  // namespace qf
