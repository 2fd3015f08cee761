#pragma once
#include <cstdint>

#include "Autoplay/SimulationRun.h"

// Headless runs of the jumper mode played by the autopilot, each in a fresh engine with a fresh
// in-memory save. Deterministic for a seed.
class JumperSimulation {
 public:
  using Run = SimulationRun;
  using Options = SimulationOptions;

  static Run PlayOne(uint64_t seed, const Options& options);

  // A scene kept playing for a long stretch: the autopilot takes every respawn offer and the
  // offer is renewed after each death, so the run never ends. For leak and cost checks.
  class Endless {
   public:
    explicit Endless(uint64_t seed);
    ~Endless();
    // Runs frames; false once the scene is gone.
    bool Frames(int64_t n);
    int Score() const;
    int64_t FramesRun() const { return frames; }

   private:
    struct Impl;
    Impl* impl;
    int64_t frames = 0;
  };
};
