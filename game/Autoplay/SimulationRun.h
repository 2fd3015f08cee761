#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The state of a run at one moment, as the balance report draws it. Positions are world metres
// along the run's axis (jumper: height, up positive; dropper: depth, down positive); speeds are
// metres per second along it, the mean over the time since the sample before (0 on the first).
struct SimulationSample {
  double t = 0.0;  // game seconds from the play control
  double player = 0.0, hazard = 0.0;
  double playerSpeed = 0.0, hazardSpeed = 0.0;
};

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
  std::string save;  // the record after the run
  // What ended the last life: "gas" (the hazard caught the character), "bee" (the hazard caught
  // it after a bee hit sent it falling) or "timeout".
  std::string deathCause;
  std::vector<double>
      sectorSeconds;  // game seconds with the frontier in sector k, k = 0..maxSector
  std::vector<int> sectorStartScores;      // the run manager's sectorScores
  int keys = 0;                            // keys picked up
  std::vector<SimulationSample> timeline;  // every 0.5 s of game time, when asked for
};

struct SimulationOptions {
  double maxSeconds = 600.0;
  std::ostream* trace = nullptr;  // JSON lines of frames and generated pieces
  int runIndex = 0;
  std::string save;       // the record to start from (a fresh save when empty)
  bool timeline = false;  // record SimulationRun::timeline
  std::string date;       // YYYY-MM-DD; empty: no event is current
};
