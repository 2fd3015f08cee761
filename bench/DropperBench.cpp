// The dropper scene's cost: one whole frame (everything but drawing) near the start and past
// score 20000, and a one-hour run's live objects and memory — beside the jumper's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "Autoplay/DropperAutopilot.h"
#include "Autoplay/DropperSimulation.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

namespace {

long ResidentKiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * 4;  // 4 KiB pages
}

// One frame of the whole scene (no drawing), once a run of a seed the autopilot plays far has
// passed `score`; the autopilot stands in for the player's tilt and its share is timed apart.
void Frame(benchmark::State& state, int score) {
  DropperSimulation::Endless run(6);
  for (int i = 0; i < 60 * 60 * 15 && run.Score() < score; ++i) run.Frames(1);
  for (auto _ : state) run.Frames(1);
  state.counters["score"] = run.Score();
  state.counters["bodies"] = static_cast<double>(qf::Engine::Get()->Physics().BodyCount());
  state.counters["liveObjects"] = static_cast<double>(qf::Object::LiveCount());
  DropperAutopilot pilot;
  auto t0 = std::chrono::steady_clock::now();
  float sink = 0.f;
  for (int i = 0; i < 2000; ++i) sink += pilot.ComputeTilt();
  auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(sink);
  state.counters["autopilotNs"] =
      std::chrono::duration<double, std::nano>(t1 - t0).count() / 2000.0;
}

void BM_dropper_frame_start(benchmark::State& state) { Frame(state, 100); }
void BM_dropper_frame_past_20000(benchmark::State& state) { Frame(state, 20000); }

// One hour of game time (216000 frames), sampled each simulated minute.
void BM_dropper_one_hour(benchmark::State& state) {
  for (auto _ : state) {
    DropperSimulation::Endless run(7);
    run.Frames(60 * 60);
    long rssFirst = ResidentKiB();
    size_t liveFirst = qf::Object::LiveCount(), livePeak = liveFirst;
    long rssPeak = rssFirst;
    for (int minute = 1; minute < 60; ++minute) {
      run.Frames(60 * 60);
      livePeak = std::max(livePeak, qf::Object::LiveCount());
      rssPeak = std::max(rssPeak, ResidentKiB());
    }
    state.counters["liveAfter1min"] = static_cast<double>(liveFirst);
    state.counters["livePeak"] = static_cast<double>(livePeak);
    state.counters["rssAfter1minKiB"] = static_cast<double>(rssFirst);
    state.counters["rssPeakKiB"] = static_cast<double>(rssPeak);
    state.counters["finalScore"] = run.Score();
  }
}

}  // namespace

BENCHMARK(BM_dropper_frame_start)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_dropper_frame_past_20000)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_dropper_one_hour)->Iterations(1)->Unit(benchmark::kSecond);
