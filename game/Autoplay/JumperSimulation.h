#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Headless runs of the jumper mode played by the autopilot, each in a fresh engine with a fresh
// in-memory save. Deterministic for a seed.
class JumperSimulation {
 public:
  struct Run {
    uint64_t seed = 0;
    int score = 0;
    int coins = 0;
    double seconds = 0.0;  // game time from the play control to the end
    int64_t frames = 0;    // frames from the play control to the end
    std::string death;     // "hazard" or "timeout"
    int maxSector = 0;
    std::map<std::string, int> pickups;
    int beeKills = 0;
    int beeHits = 0;
    int liveObjectsPeak = 0;
    int questsCompleted = 0;  // at this run's summary
    int questLevel = 0;       // the mode's quest level after it
    std::string save;         // the record after the run
  };
  struct Options {
    double maxSeconds = 600.0;
    std::ostream* trace = nullptr;  // JSON lines of frames and generated pieces
    int runIndex = 0;
    std::string save;  // the record to start from (a fresh save when empty)
  };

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
