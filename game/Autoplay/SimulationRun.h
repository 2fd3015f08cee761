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
};

struct SimulationOptions {
  double maxSeconds = 600.0;
  std::ostream* trace = nullptr;  // JSON lines of frames and generated pieces
  int runIndex = 0;
};
