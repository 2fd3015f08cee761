#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

// The record of one simulated run and the options of one, as both modes' simulators report and
// take them.
struct SimulationRun {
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
  int tokens = 0;
  std::string save;         // the record after the run
};

struct SimulationOptions {
  double maxSeconds = 600.0;
  std::ostream* trace = nullptr;  // JSON lines of frames and generated pieces
  int runIndex = 0;
  std::string save;  // the record to start from (a fresh save when empty)
  std::string date;  // YYYY-MM-DD; empty: no event is current
};
