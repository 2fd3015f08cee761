// The jumper scene's cost: one whole frame (everything but drawing) near the start and past score
// 20000, beside a raw Box2D step of the same world; and a one-hour run's live objects and memory.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "Autoplay/JumperAutopilot.h"
#include "Autoplay/JumperSimulation.h"
#include "Managers/GameManagers/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsAccess.h"

namespace {

long ResidentKiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * 4;  // 4 KiB pages
}

bool SameProfile(const b2Profile& a, const b2Profile& b) {
  return a.step == b.step && a.collide == b.collide && a.solve == b.solve &&
         a.solveInit == b.solveInit && a.solveVelocity == b.solveVelocity &&
         a.solvePosition == b.solvePosition && a.broadphase == b.broadphase &&
         a.solveTOI == b.solveTOI;
}

// One frame of the whole scene (no drawing), measured on a run of a seed the autopilot plays far,
// once it has passed `score`. Beside it, the raw Box2D step of its bodies: Box2D's own timing of
// each b2World::Step the frames ran (the same bodies in the same states, asleep or awake as in the
// game, with the engine's contact filter and listener attached as in the game), per step and per
// frame (a frame runs 0 or 1 steps of 0.02 s at 60 frames a second). The autopilot stands in for
// the player's tilt; its share of a frame is timed on the final state, and the frame without it
// is reported too.
void Frame(benchmark::State& state, int score) {
  JumperSimulation::Endless run(6);
  for (int i = 0; i < 60 * 60 * 15 && run.Score() < score; ++i) run.Frames(1);
  b2World& world = qf::PhysicsAccess::World(qf::Engine::Get()->Physics());
  b2Profile last = world.GetProfile();
  double stepMs = 0.0;
  int64_t steps = 0, frames = 0;
  for (auto _ : state) {
    run.Frames(1);
    ++frames;
    const b2Profile& now = world.GetProfile();
    if (!SameProfile(now, last)) {
      stepMs += now.step;
      ++steps;
      last = now;
    }
  }
  state.counters["score"] = run.Score();
  state.counters["bodies"] = static_cast<double>(qf::Engine::Get()->Physics().BodyCount());
  int awake = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsAwake()) ++awake;
  state.counters["awakeBodies"] = awake;
  state.counters["liveObjects"] = static_cast<double>(qf::Object::LiveCount());
  state.counters["rawBox2dStepNs"] = steps ? stepMs * 1e6 / static_cast<double>(steps) : 0.0;
  state.counters["rawBox2dPerFrameNs"] = frames ? stepMs * 1e6 / static_cast<double>(frames) : 0.0;

  JumperAutopilot pilot;
  auto t0 = std::chrono::steady_clock::now();
  float sink = 0.f;
  for (int i = 0; i < 2000; ++i) sink += pilot.ComputeTilt();
  auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(sink);
  state.counters["autopilotNs"] =
      std::chrono::duration<double, std::nano>(t1 - t0).count() / 2000.0;
}

void BM_jumper_frame_start(benchmark::State& state) { Frame(state, 100); }
void BM_jumper_frame_past_20000(benchmark::State& state) { Frame(state, 20000); }

// One hour of game time (216000 frames), sampled each simulated minute.
void BM_jumper_one_hour(benchmark::State& state) {
  for (auto _ : state) {
    JumperSimulation::Endless run(7);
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

// Bounded iterations keep the run near the score it was advanced to (600 frames: 10 s of play).
BENCHMARK(BM_jumper_frame_start)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_jumper_frame_past_20000)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_jumper_one_hour)->Iterations(1)->Unit(benchmark::kSecond);
